// node --test historique_test.js: the lines recalled by Up and Down (web/historique.js), and
// how they are kept in the browser's storage, outside any browser.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');

const {CreerHistorique} = require(path.join(__dirname, '..', '..', 'web', 'historique.js'));

// The page's tasks, run when the test says.
function taches() {
  const enAttente = [];
  return {tache: (rappel) => void enAttente.push(rappel),
          courir: () => enAttente.splice(0).forEach((rappel) => rappel())};
}

// Up and Down, each case a list of keys and the line shown after each, the line being typed
// when the first Up came as courante.
const RAPPELS = [
  {nom: 'Haut remonte, Bas redescend jusqu\'a la ligne en cours',
   envoyees: ['a', 'b', 'c'], courante: 'x', touches: ['Haut', 'Haut', 'Bas', 'Bas', 'Bas'],
   montrees: ['c', 'b', 'c', 'x', null]},
  {nom: 'Haut s\'arrete a la premiere', envoyees: ['a', 'b'], courante: '',
   touches: ['Haut', 'Haut', 'Haut', 'Bas'], montrees: ['b', 'a', null, 'b']},
  {nom: 'ni les lignes vides ni les repetitions', envoyees: ['a', '', 'a', 'b', 'b'],
   courante: '', touches: ['Haut', 'Haut', 'Haut'], montrees: ['b', 'a', null]},
  {nom: 'rien a rappeler', envoyees: [], courante: 'x', touches: ['Haut', 'Bas'],
   montrees: [null, null]},
];

for (const cas of RAPPELS) {
  test(`historique : ${cas.nom}`, () => {
    const historique = CreerHistorique(null, taches().tache);
    for (const ligne of cas.envoyees) historique.ajouter(ligne);
    const montrees = cas.touches.map((touche) => (touche === 'Haut' ?
        historique.precedente(cas.courante) : historique.suivante()));
    assert.deepEqual(montrees, cas.montrees);
  });
}

test('historique : une ligne envoyee apres un rappel repart de la fin', () => {
  const historique = CreerHistorique(null, taches().tache);
  historique.ajouter('a');
  historique.ajouter('b');
  historique.precedente('');
  historique.precedente('');
  historique.ajouter('c');
  assert.equal(historique.precedente(''), 'c');
});

// The storage is written once for the lines sent in one task: a paste of thousands of lines
// would otherwise write it as many times, each the whole history, and take five times as long.
// It keeps the last 500, which the next visit recalls; a line sent later is written in turn.
test('historique : garde une fois par tache les 500 dernieres lignes', () => {
  const ecritures = [];
  const stockage = {getItem: () => null, setItem: (cle, valeur) => ecritures.push(valeur)};
  const {tache, courir} = taches();
  const historique = CreerHistorique(stockage, tache);
  for (let k = 0; k < 2000; ++k) historique.ajouter(`(a.${k})`);
  assert.equal(ecritures.length, 0);
  courir();
  assert.equal(ecritures.length, 1);
  const gardees = JSON.parse(ecritures[0]);
  assert.deepEqual([gardees.length, gardees[0], gardees.at(-1)], [500, '(a.1500)', '(a.1999)']);
  const suivante = CreerHistorique({getItem: () => ecritures[0], setItem: () => {}}, tache);
  assert.equal(suivante.precedente(''), '(a.1999)');
  assert.equal(historique.precedente(''), '(a.1999)');
  historique.ajouter('(b.c)');
  courir();
  assert.deepEqual([ecritures.length, JSON.parse(ecritures[1]).at(-1)], [2, '(b.c)']);
});

// A page that goes away before that task (a reload right after Enter, on a loaded machine)
// writes what it has not written yet, once, as it goes.
test('historique : garde avant que la page s\'en aille', () => {
  const ecritures = [];
  const stockage = {getItem: () => null, setItem: (cle, valeur) => ecritures.push(valeur)};
  const historique = CreerHistorique(stockage, taches().tache);
  historique.ajouter('(a.b)');
  historique.garderMaintenant();
  historique.garderMaintenant();
  assert.deepEqual(ecritures, ['["(a.b)"]']);
});
