// node premier_ecran.js PROGRAMME MODELE STYLE FILE CHAMP PAGE: writes the page PAGE from its
// model MODELE (web/index.html): the stylesheet STYLE, the queue's script FILE and the field's
// script CHAMP inside it, and the first screen, what the program PROGRAMME (emscripten's
// script, its .wasm beside it) writes before its first read, as the page's transcript and
// prompt show it. The page's first frame then shows the very screen that the program writes
// again once it runs, and its field works.
'use strict';

const fs = require('fs');
const path = require('path');

const [programme, modele, style, file, champ, page] = process.argv.slice(2);

const echapper = (texte) => texte.replace(/&/g, '&amp;').replace(/</g, '&lt;');

// What the page carries of a script, a stylesheet or its own model: the text without its
// comments (the lines of // comments, the /* */ and <!-- --> ones), which are the developers'.
// The first screen waits for every byte before it: a tenth of a second for each 5 KiB at
// 400 kbit/s.
const sansCommentaires = (texte) => texte.replace(/\/\*[\s\S]*?\*\/\n?|<!--[\s\S]*?-->\n?/g, '')
    .split('\n').filter((ligne) => !/^\s*\/\//.test(ligne)).join('\n');
const lire = (fichier) => sansCommentaires(fs.readFileSync(fichier, 'utf8'));

// The model's marks: its text is not the page's (a mark missing, or twice) when the model has
// changed without this script.
function remplir(texte, marques) {
  for (const [marque, valeur] of Object.entries(marques)) {
    const morceaux = texte.split(marque);
    if (morceaux.length !== 2) throw new Error(`${modele} : ${marque} n'y est pas une fois`);
    texte = morceaux.join(valeur);
  }
  return texte;
}

// The program's output up to its first read, which is never answered: node then exits.
async function premierEcran() {
  const decodeur = new TextDecoder();
  let ecrit = '';
  const fabrique = require(path.resolve(programme));
  const wasm = fs.readFileSync(programme.replace(/\.js$/, '.wasm'));
  return new Promise((rendre, rejeter) => {
    fabrique({
      evalboolLire: () => {
        rendre(ecrit + decodeur.decode());
        return new Promise(() => {});
      },
      evalboolEcrire: (descripteur, octets) => {
        if (descripteur === 1) ecrit += decodeur.decode(octets, {stream: true});
        return octets.length;
      },
      evalboolTerminal: () => false,
      instantiateWasm: (importations, recevoir) => {
        WebAssembly.instantiate(wasm, importations).then(({instance}) => recevoir(instance));
        return {};
      },
    }).then((module) => module.ccall('main', 'number', [], [], {async: true}))
        .then(() => rejeter(new Error('le programme a fini sans lire')), rejeter);
  });
}

premierEcran().then((ecran) => {
  const saut = ecran.lastIndexOf('\n') + 1;
  fs.writeFileSync(page, remplir(lire(modele), {
    '@STYLE@': `\n${lire(style)}`,
    '@FILE@': `\n${lire(file)}`,
    '@CHAMP@': `\n${lire(champ)}`,
    '@ECRAN@': echapper(ecran.slice(0, saut)),
    '@INVITE@': echapper(ecran.slice(saut)),
  }));
}).catch((erreur) => {
  console.error(`premier_ecran.js : ${erreur.message}`);
  process.exit(1);
});
