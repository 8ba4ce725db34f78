// The JavaScript of the page, of its build scripts and of its tests, as CI's first stage checks
// it: eslint's recommended rules, scripts rather than modules, with the globals each runs with.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  {ignores: ['build*/', 'node_modules/', 'out/']},
  js.configs.recommended,
  {
    files: ['**/*.js'],
    languageOptions: {ecmaVersion: 2022, sourceType: 'script', globals: globals.node},
    // A failure caught and answered needs no name of its own.
    rules: {'no-unused-vars': ['error', {caughtErrors: 'none'}]},
  },
  {
    // The page's own scripts, loaded by index.html after the terminal's and the program's; the
    // factories are also modules under node, for the tests.
    files: ['web/ligne.js', 'web/lot.js', 'web/page.js'],
    languageOptions: {
      globals: {
        ...globals.browser,
        module: 'readonly',
        EvalboolModule: 'readonly',
        FitAddon: 'readonly',
        Terminal: 'readonly',
      },
    },
  },
  {
    // Their functions handed to the browser run in the page.
    files: ['tests/web/navigateur.js', 'tests/web/moteurs.js', 'tests/web/pilotes.js',
            'bench/mesurer_web.js', 'bench/mesurer_moteurs.js'],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
  // page.js uses what ligne.js and lot.js define.
  {
    files: ['web/page.js'],
    languageOptions: {globals: {CreerLigne: 'readonly', CreerLot: 'readonly'}},
  },
  {files: ['web/hors_ligne.js'], languageOptions: {globals: globals.serviceworker}},
];
