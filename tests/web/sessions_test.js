// node --test sessions_test.js: the page's sessions (web/sessions.js) outside any browser, over
// a program of the test's own that reads its input and writes a long table over many tasks, as
// the page's program lets the page draw while it writes.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');

const web = path.join(__dirname, '..', '..', 'web');
globalThis.Texte = require(path.join(web, 'texte.js')).Texte;  // as the page loads it before
const {CreerFile} = require(path.join(web, 'file.js'));
const {CreerSessions, EN_COURS, TERMINEE, REMPLACEE} = require(path.join(web, 'sessions.js'));

const tache = () => new Promise((suite) => setTimeout(suite, 0));
const decodeur = new TextDecoder();

// Sessions over a program that reads a line, writes it back as a table of `morceaux` pieces,
// one a task, and reads again until its input ends, then ends as the sessions are told. The
// journal says, in order, each session started, wrote a table of what line, ended; montre,
// what reached the screen.
function banc(morceaux) {
  const journal = [];
  const montre = [];
  let numero = 0;
  let sessions = null;
  const lancer = async (session) => {
    session.numero = ++numero;
    journal.push(`debut ${session.numero}`);
    for (let lu; (lu = await session.saisie.lire(100)).length > 0;) {
      for (let k = 0; k < morceaux; ++k) await tache();
      journal.push(`table ${session.numero} ${decodeur.decode(lu).trim()}`);
      sessions.ecrire(session, 'table\n');
    }
    journal.push(`fin ${session.numero}`);
    sessions.terminer(session);
  };
  sessions = CreerSessions(CreerFile(), lancer, (texte) => montre.push(texte));
  return {sessions, journal, montre};
}

// Each case: how many restarts are asked for while the first session writes its table, and
// how far apart (in tasks); after all, one session more than the first starts, never beside
// another.
const CAS = [
  {nom: 'une demande pendant la table', demandes: 1, ecart: 0},
  {nom: 'trois demandes de suite pendant la table', demandes: 3, ecart: 0},
  {nom: 'trois demandes espacees pendant la table', demandes: 3, ecart: 5},
];

for (const cas of CAS) {
  test(`sessions : ${cas.nom}`, async () => {
    const {sessions, journal} = banc(50);
    const premiere = await sessions.recommencer();
    sessions.entrer('(a.b)');
    await tache();
    const nouvelles = [];
    for (let k = 0; k < cas.demandes; ++k) {
      nouvelles.push(sessions.recommencer());
      for (let t = 0; t < cas.ecart; ++t) await tache();
    }
    const demarrees = (await Promise.all(nouvelles)).filter((session) => session !== null);
    assert.equal(demarrees.length, 1, 'une seule session demarree');
    assert.equal(sessions.courante(), demarrees[0]);
    assert.equal(premiere.etat, REMPLACEE);
    assert.equal(demarrees[0].etat, EN_COURS);
    demarrees[0].saisie.abandonner();
    await demarrees[0].fin;
    assert.deepEqual(journal, ['debut 1', 'table 1 (a.b)', 'fin 1', 'debut 2', 'fin 2']);
  });
}

// What each line sent does: to the program that runs; kept for the next while one is being
// replaced; on the end screen, an empty line starts the next, any other is its first.
const ENVOIS = [
  {nom: 'pendant un remplacement, a la suivante', faire: async (s) => {
    s.recommencer();
    s.entrer('b');
  }, journal: ['debut 1', 'table 1 a', 'fin 1', 'debut 2', 'table 2 b']},
  {nom: 'sur l\'ecran de fin, une ligne vide recommence seulement', faire: async (s) => {
    s.courante().saisie.abandonner();
    await s.courante().fin;
    s.entrer('');
  }, journal: ['debut 1', 'table 1 a', 'fin 1', 'debut 2']},
  {nom: 'sur l\'ecran de fin, une autre ligne est la premiere de la suivante', faire: async (s) => {
    s.courante().saisie.abandonner();
    await s.courante().fin;
    s.entrer('c');
  }, journal: ['debut 1', 'table 1 a', 'fin 1', 'debut 2', 'table 2 c']},
];

for (const cas of ENVOIS) {
  test(`sessions : une ligne envoyee ${cas.nom}`, async () => {
    const {sessions, journal} = banc(2);
    await sessions.recommencer();
    sessions.entrer('a');
    for (let t = 0; t < 10; ++t) await tache();
    await cas.faire(sessions);
    for (let t = 0; t < 20; ++t) await tache();
    assert.deepEqual(journal, cas.journal);
  });
}

// A session's own input: a link's lines first, then those sent while it started; an ended
// session no longer waits for what it did not read, and a replaced one shows nothing.
test('sessions : les lignes de la premiere, puis la fin et ce qu\'elle n\'a pas lu', async () => {
  const {sessions, journal, montre} = banc(0);
  const demarrage = sessions.recommencer(new TextEncoder().encode('a'));
  sessions.entrer('b');
  const session = await demarrage;
  for (let t = 0; t < 10; ++t) await tache();
  assert.deepEqual(journal, ['debut 1', 'table 1 a', 'table 1 b']);
  sessions.finir('');
  sessions.entrer('jamais lue');  // behind the end of input: counted unread, and given up
  await session.fin;
  assert.equal(session.etat, TERMINEE);
  assert.equal(session.nonLues, 1);
  const seconde = await sessions.recommencer();
  // Each line behind its echo, as the screen showed them.
  assert.deepEqual(session.journal, ['a\n', 'table\n', 'b\n', 'table\n']);
  sessions.ecrire(session, 'apres');
  assert.deepEqual(montre, ['a\n', 'table\n', 'b\n', 'table\n']);
  assert.equal(seconde.saisie.nombreEnAttente(), 0);
});
