// node --test sessions_test.js: the page's sessions (web/sessions.js) outside any browser, over
// a program of the test's own that reads its input and writes a long table over many tasks, as
// the page's program lets the page draw while it writes.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');

const web = path.join(__dirname, '..', '..', 'web');
const {CreerSessions} = require(path.join(web, 'sessions.js'));
const {CreerSaisie} = require(path.join(web, 'saisie.js'));

const tache = () => new Promise((suite) => setTimeout(suite, 0));

// Sessions over a program that reads a line, writes a table of `morceaux` pieces, one a task,
// and reads again until its input ends. The journal says, in order, each session started,
// wrote, ended.
function banc(morceaux) {
  const journal = [];
  let numero = 0;
  const creer = () => ({numero: ++numero, saisie: CreerSaisie(() => {})});
  const lancer = async (session) => {
    journal.push(`debut ${session.numero}`);
    while ((await session.saisie.lire(100)).length > 0) {
      for (let k = 0; k < morceaux; ++k) await tache();
      journal.push(`table ${session.numero}`);
    }
    journal.push(`fin ${session.numero}`);
  };
  return {sessions: CreerSessions(creer, lancer), journal};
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
    premiere.saisie.entrer('(a.b)');
    await tache();
    const nouvelles = [];
    for (let k = 0; k < cas.demandes; ++k) {
      nouvelles.push(sessions.recommencer());
      for (let t = 0; t < cas.ecart; ++t) await tache();
    }
    const demarrees = (await Promise.all(nouvelles)).filter((session) => session !== null);
    assert.equal(demarrees.length, 1, 'une seule session demarree');
    assert.equal(sessions.courante(), demarrees[0]);
    assert.equal(premiere.remplacee, true);
    demarrees[0].saisie.terminer();
    await demarrees[0].fin;
    assert.deepEqual(journal, ['debut 1', 'table 1', 'fin 1', 'debut 2', 'fin 2']);
  });
}
