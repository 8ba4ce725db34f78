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
    // The page's own scripts, loaded by index.html after the program's; the pure ones are also
    // modules under node, for the tests.
    files: ['web/texte.js', 'web/file.js', 'web/historique.js', 'web/transcription.js',
            'web/sessions.js', 'web/champ.js', 'web/page.js'],
    languageOptions: {
      globals: {...globals.browser, module: 'readonly', EvalboolModule: 'readonly'},
    },
  },
  {
    // Their functions handed to the browser run in the page.
    files: ['tests/web/moteurs.js', 'tests/web/pilotes.js',
            'bench/mesurer_web.js', 'bench/mesurer_moteurs.js'],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
  // Each uses what the scripts loaded before it define: transcription.js and sessions.js
  // texte.js, champ.js the sessions' states, and page.js what every other script defines;
  // sessions.js is handed the queue.
  {
    files: ['web/transcription.js', 'web/sessions.js'],
    languageOptions: {globals: {Texte: 'readonly'}},
  },
  {
    files: ['web/champ.js'],
    languageOptions: {globals: {EN_COURS: 'readonly', TERMINEE: 'readonly'}},
  },
  {
    files: ['web/page.js'],
    languageOptions: {
      globals: {Texte: 'readonly', CreerHistorique: 'readonly', CreerTranscription: 'readonly',
                CreerSessions: 'readonly', EN_COURS: 'readonly', REMPLACEE: 'readonly'},
    },
  },
  {files: ['web/hors_ligne.js'], languageOptions: {globals: globals.serviceworker}},
];
