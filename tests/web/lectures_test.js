// node --test lectures_test.js, SITE in EVALBOOL_SITE: the web build's program under node, its
// input handed over a byte at a time, each read answered on a later task as a page answers it.
// Every read of the dialogue then waits, through each function on its way (the expression's
// first bytes, a word going on past a read, the answer), and must give the bytes the same input
// read whole gives. A function of that way that the build left uninstrumented makes the read
// trap ("unreachable"), and the case fail.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');

const site = process.env.EVALBOOL_SITE;
require(path.join(site, 'evalbool-wasm.js'));
const fabrique = require(path.join(site, 'evalbool.js'));

// A session of the program on entree, read in pieces of at most morceau bytes, each handed on a
// task of its own, its output a terminal or not: what it wrote and its status.
async function session(entree, morceau, terminal = false) {
  const octets = new TextEncoder().encode(entree);
  let lus = 0;
  let sortie = '';
  const decodeur = new TextDecoder();
  const module = await fabrique({
    evalboolLire: (descripteur, taille) => new Promise((rendre) => setTimeout(() => {
      const n = Math.min(taille, morceau, octets.length - lus);
      rendre(octets.slice(lus, lus + n));
      lus += n;
    }, 0)),
    evalboolEcrire: (descripteur, morceaux) => {
      if (descripteur === 1) sortie += decodeur.decode(morceaux, {stream: true});
      return morceaux.length;
    },
    evalboolTerminal: () => terminal,
    instantiateWasm: globalThis.evalboolInstancier,
  });
  const statut = await module.ccall('main', 'number', [], [], {async: true});
  return {sortie: sortie + decodeur.decode(), statut};
}

// Blank lines, a malformed expression, an answer on the expression's line, a long run of blanks,
// a word too long, a word cut by the end, and an end where the answer is awaited.
const SESSIONS = [
  ['une table', '(a.b)\nn\n'],
  ['refus, reponse sur la ligne et blancs',
   `\n\n  (a+b\no\n((a.b)+!c) o\n${' '.repeat(200)}!1\nO\nx\n`],
  ['mot trop long', `${'!'.repeat(100)}a\no\n(b.a)\nn\n`],
  ['fin dans le mot', '(a.b'],
  ['fin a la question', '(a.b)\n'],
];

for (const [nom, entree] of SESSIONS) {
  test(`lectures octet par octet : ${nom}`, async () => {
    const entiere = await session(entree, Infinity);
    assert.equal(entiere.statut, 0);
    assert.deepEqual(await session(entree, 1), entiere);
  });
}

// The page finds the program's clearings by its own copy of the sequence: on a terminal, as in
// the page, each cycle begins with the very bytes the page looks for.
test('l\'effacement que la page cherche est celui que le programme ecrit', async () => {
  const {Texte} = require(path.join(__dirname, '..', '..', 'web', 'texte.js'));
  const {sortie} = await session('(a.b)\no\n', Infinity, true);
  const banniere = '*** Evaluation d\'expressions booleennes ***\n\n';
  assert.equal(sortie.split(Texte.EFFACEMENT + banniere).length, 3, JSON.stringify(sortie));
  assert.ok(sortie.startsWith(Texte.EFFACEMENT));
});
