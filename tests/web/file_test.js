// node --test saisie_test.js: the page's input (web/saisie.js) outside any browser: what the
// program reads of the lines sent, and what the screen shows of them, as tables of cases; the
// lines recalled by Up and Down.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');

const {CreerSaisie, CreerHistorique} = require(path.join(__dirname, '..', '..', 'web',
                                                         'saisie.js'));

const decodeur = new TextDecoder();

// An input whose echo is kept; each action of the case is done in turn, a read giving the text
// it got, or "<attend>" when it waits, and "<attend>" then "->" and what it got once it comes.
async function jouer(actions) {
  let echo = '';
  const saisie = CreerSaisie((texte) => { echo += texte; });
  const lu = [];
  const enCours = [];
  for (const [action, argument] of actions) {
    if (action !== 'lire') {
      saisie[action](...[].concat(argument));
      continue;
    }
    const attendra = saisie.rienALire();
    const lecture = saisie.lire(argument).then((octets) => decodeur.decode(octets));
    if (!attendra) {
      lu.push(await lecture);
    } else {
      const rang = lu.push('<attend>') - 1;
      enCours.push(lecture.then((texte) => { lu[rang] += `->${texte}`; }));
    }
  }
  await Promise.all(enCours.map((fin) => Promise.race([fin, Promise.resolve()])));
  return {lu, echo, saisie};
}

const octets = (texte) => new TextEncoder().encode(texte);

// Each case: its actions, what each read got, the echo the screen got.
const CAS = [
  {nom: 'une ligne', actions: [['entrer', '(a.b)'], ['lire', 100]],
   lu: ['(a.b)\n'], echo: '(a.b)\n'},
  {nom: 'deux lignes, une par lecture', actions: [['entrer', 'a'], ['entrer', 'b'],
                                                   ['lire', 100], ['lire', 100]],
   lu: ['a\n', 'b\n'], echo: 'a\nb\n'},
  {nom: 'une lecture plus courte que la ligne la prend en morceaux',
   actions: [['entrer', '((a+b).!c)'], ['lire', 3], ['lire', 3], ['lire', 100]],
   lu: ['((a', '+b)', '.!c)\n'], echo: '((a+b).!c)\n'},
  {nom: 'rien n\'est montre avant que le programme lise', actions: [['entrer', '(a.b)']],
   lu: [], echo: ''},
  {nom: 'une lecture qui attend prend la ligne envoyee ensuite',
   actions: [['lire', 100], ['entrer', 'o']], lu: ['<attend>->o\n'], echo: 'o\n'},
  {nom: 'Ctrl-D sur une ligne vide finit l\'entree, pour toutes les lectures',
   actions: [['entrer', 'a'], ['finir', ''], ['entrer', 'b'], ['lire', 10], ['lire', 10],
             ['lire', 10]],
   lu: ['a\n', '', ''], echo: 'a\n'},
  {nom: 'Ctrl-D derriere un texte le donne sans fin de ligne',
   actions: [['finir', '(a.b'], ['lire', 10], ['finir', ''], ['lire', 10]],
   lu: ['(a.b', ''], echo: '(a.b'},
  {nom: 'un lien donne ses octets tels quels, son echo montre le zero',
   actions: [['envoyer', octets('(a.\0b)')], ['lire', 100]],
   lu: ['(a.\0b)\n'], echo: '(a.^@b)\n'},
  {nom: 'un lien de plusieurs lignes les donne une par lecture, chacune son echo',
   actions: [['envoyer', octets('(a.b)\no\n(a+b)')], ['lire', 100]],
   lu: ['(a.b)\n'], echo: '(a.b)\n'},
  {nom: 'un lien de plusieurs lignes, lu jusqu\'au bout',
   actions: [['envoyer', octets('(a.b)\no\n(a+b)\n')], ['lire', 100], ['lire', 100],
             ['lire', 100], ['lire', 100]],
   lu: ['(a.b)\n', 'o\n', '(a+b)\n', '\n'], echo: '(a.b)\no\n(a+b)\n\n'},
  {nom: 'une ligne tapee montre ses caracteres de controle, sans les faire agir',
   actions: [['entrer', '(a\x1b[H\x1b[2J.b)\x7f'], ['lire', 100]],
   lu: ['(a\x1b[H\x1b[2J.b)\x7f\n'], echo: '(a^[[H^[[2J.b)^?\n'},
  {nom: 'Ctrl-D derriere un texte montre ses caracteres de controle, la tabulation telle quelle',
   actions: [['finir', 'a\tb\x01'], ['lire', 10]], lu: ['a\tb\x01'], echo: 'a\tb^A'},
  {nom: 'finir pendant une lecture qui attend lui donne la fin',
   actions: [['lire', 10], ['terminer', []], ['entrer', 'x'], ['lire', 10]],
   lu: ['<attend>->', ''], echo: ''},
  {nom: 'une lecture qui attend encore reste sans rien', actions: [['lire', 10]],
   lu: ['<attend>'], echo: ''},
  {nom: 'finir laisse ce qui attendait sans le lire',
   actions: [['entrer', 'a'], ['terminer', []], ['lire', 10]], lu: [''], echo: ''},
];

// What is sent behind the end of input is never read: it waits, shown, and is counted unread
// when the program ends, whether the end came before a read or while one waited.
const APRES_LA_FIN = [
  ['la fin envoyee avant la lecture', [['entrer', 'a'], ['finir', ''], ['entrer', 'x'],
                                      ['lire', 10], ['lire', 10], ['entrer', 'y'], ['lire', 10]]],
  ['la fin donnee a une lecture qui attend', [['entrer', 'a'], ['lire', 10], ['lire', 10],
                                             ['finir', ''], ['entrer', 'x'], ['entrer', 'y'],
                                             ['lire', 10]]],
];

for (const [nom, actions] of APRES_LA_FIN) {
  test(`saisie : apres Ctrl-D, ${nom}`, async () => {
    const {lu, echo, saisie} = await jouer(actions);
    assert.equal(lu.filter((l) => l.includes('x') || l.includes('y')).length, 0, lu.join('|'));
    assert.equal(echo, 'a\n');
    assert.deepEqual([saisie.enAttente(5), saisie.nombreEnAttente()], [['x', 'y'], 2]);
    assert.equal(saisie.abandonner(), 2);
    assert.equal(saisie.nombreEnAttente(), 0);
  });
}

for (const cas of CAS) {
  test(`saisie : ${cas.nom}`, async () => {
    const {lu, echo} = await jouer(cas.actions);
    assert.deepEqual(lu, cas.lu);
    assert.equal(echo, cas.echo);
  });
}

test('les lignes en attente se montrent, les premieres, jusqu\'a leur lecture', async () => {
  const {saisie} = await jouer([['entrer', 'a'], ['entrer', 'b'], ['finir', 'c'],
                                ['entrer', 'd']]);
  assert.deepEqual(saisie.enAttente(3), ['a', 'b', 'c']);
  assert.equal(saisie.nombreEnAttente(), 4);
  await saisie.lire(100);
  assert.deepEqual(saisie.enAttente(10), ['b', 'c', 'd']);
});

// The rest of a line too long for a read is no line of its own; the end of input is none.
test('les lignes que le programme ne lira pas sont comptees, puis ne sont plus en attente',
     async () => {
       const {saisie} = await jouer([['entrer', '((a+b).c)'], ['lire', 3], ['entrer', 'o'],
                                     ['finir', '']]);
       assert.equal(saisie.nombreEnAttente(), 1);
       assert.equal(saisie.abandonner(), 1);
       assert.deepEqual(saisie.enAttente(10), []);
       assert.equal(saisie.nombreEnAttente(), 0);
     });

test('vingt mille lignes collees arrivent toutes, dans l\'ordre', async () => {
  let echo = '';
  const saisie = CreerSaisie((texte) => { echo += texte; });
  const lignes = Array.from({length: 20000}, (_, k) => `(a${k % 10}.b)`);
  for (const ligne of lignes) saisie.entrer(ligne);
  let lu = '';
  for (let k = 0; k < lignes.length; ++k) lu += decodeur.decode(await saisie.lire(4096));
  const attendu = lignes.map((ligne) => `${ligne}\n`).join('');
  assert.equal(lu, attendu);
  assert.equal(echo, attendu);
  assert.equal(saisie.rienALire(), true);
});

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
    const historique = CreerHistorique();
    for (const ligne of cas.envoyees) historique.ajouter(ligne);
    const montrees = cas.touches.map((touche) => (touche === 'Haut' ?
        historique.precedente(cas.courante) : historique.suivante()));
    assert.deepEqual(montrees, cas.montrees);
  });
}

test('historique : une ligne envoyee apres un rappel repart de la fin', () => {
  const historique = CreerHistorique();
  historique.ajouter('a');
  historique.ajouter('b');
  historique.precedente('');
  historique.precedente('');
  historique.ajouter('c');
  assert.equal(historique.precedente(''), 'c');
});

// The storage is written once for the lines sent in one task: a paste of thousands of lines
// would otherwise write it as many times, each the whole history, and take five times as long.
// It keeps the last 500, which the next visit recalls.
test('historique : garde une fois par tache les 500 dernieres lignes', async () => {
  const ecritures = [];
  const stockage = {getItem: () => null, setItem: (cle, valeur) => ecritures.push(valeur)};
  const historique = CreerHistorique(stockage);
  for (let k = 0; k < 2000; ++k) historique.ajouter(`(a.${k})`);
  await new Promise((suite) => setTimeout(suite, 0));
  assert.equal(ecritures.length, 1);
  const gardees = JSON.parse(ecritures[0]);
  assert.deepEqual([gardees.length, gardees[0], gardees.at(-1)], [500, '(a.1500)', '(a.1999)']);
  const suivante = CreerHistorique({getItem: () => ecritures[0], setItem: () => {}});
  assert.equal(suivante.precedente(''), '(a.1999)');
  assert.equal(historique.precedente(''), '(a.1999)');
});

// A page that goes away before that task (a reload right after Enter, on a loaded machine)
// writes what it has not written yet, once, as it goes.
test('historique : garde avant que la page s\'en aille', () => {
  const ecritures = [];
  const stockage = {getItem: () => null, setItem: (cle, valeur) => ecritures.push(valeur)};
  const historique = CreerHistorique(stockage);
  historique.ajouter('(a.b)');
  historique.garderMaintenant();
  historique.garderMaintenant();
  assert.deepEqual(ecritures, ['["(a.b)"]']);
});
