// The program's sessions in the page, one after another and never two at once, each a record of
// this module's own: its state, its input (saisie.js) and what its screen showed. A new session
// is asked for on the end screen, by a link, and when the page opens. The session shown is ended
// first (its input ends, and the program with it), and the new one starts once it has gone; of
// several asked for meanwhile, the last alone starts. A session gets only what is its own: the
// lines sent while none was there to take them (while one was being replaced, or while the
// first was being started), never those of another. CreerSessions(lancer, montrer, changement)
// is the one name this script defines: lancer(session) runs the program for it and gives the
// promise of its end; montrer(texte) puts on the screen what the session's program or its echo
// writes; changement(session) is called whenever the lines waiting for its program change.
'use strict';

/* exported CreerSessions */
// A session's states: its program runs (EN_COURS); it has ended on its own, its end shown
// (TERMINEE); or another has been asked for in its place, whose end nothing shows (REMPLACEE).
const EN_COURS = 'en cours';
const TERMINEE = 'terminee';
const REMPLACEE = 'remplacee';

function CreerSessions(lancer, montrer, changement = () => {}) {
  let courante = null;                // the session shown, null while one is being replaced
  let fermeture = Promise.resolve();  // the end of every session replaced so far
  let demandes = 0;
  let pourLaSuivante = [];            // what was sent while no session was there to take it

  // What a session's screen shows, written by its program, its echo or the page, kept whole
  // for the transcript that is saved; nothing once it is replaced.
  function ecrire(session, texte) {
    if (session.etat === REMPLACEE) return;
    session.journal.push(texte);
    montrer(texte);
  }

  function creer() {
    const session = {etat: EN_COURS, journal: [], nonLues: 0};
    session.saisie = CreerSaisie((texte) => ecrire(session, texte), () => changement(session));
    return session;
  }

  // The new session once it has started, or null when a later request replaced this one. Its
  // input begins with premieres (a link's line), then the lines kept for it.
  async function recommencer(premieres = []) {
    const numero = ++demandes;
    if (courante !== null) {
      const ancienne = courante;
      courante = null;
      ancienne.etat = REMPLACEE;
      ancienne.saisie.terminer();
      fermeture = fermeture.then(() => ancienne.fin).catch(() => {});
    }
    await fermeture;
    if (numero !== demandes) return null;
    const session = creer();
    courante = session;
    for (const envoyer of [...premieres, ...pourLaSuivante]) envoyer(session.saisie);
    pourLaSuivante = [];
    session.fin = lancer(session);
    return session;
  }

  // The program has ended: unless the session was replaced, its end is shown and the lines it
  // did not read no longer wait. True when it is to be shown.
  function terminer(session) {
    if (session.etat === REMPLACEE) return false;
    session.etat = TERMINEE;
    session.nonLues = session.saisie.abandonner();
    return true;
  }

  // A line sent: to the program; on the end screen, to a new session, which an empty line only
  // starts; while a session is being replaced, to the next.
  function entrer(ligne) {
    if (courante !== null && courante.etat === EN_COURS) return courante.saisie.entrer(ligne);
    if (courante === null || ligne !== '') pourLaSuivante.push((saisie) => saisie.entrer(ligne));
    if (courante !== null) recommencer();
  }

  // Ctrl-D: to the program, while it runs; while a session is being replaced, to the next.
  function finir(ligne) {
    if (courante === null) return pourLaSuivante.push((saisie) => saisie.finir(ligne));
    if (courante.etat === EN_COURS) courante.saisie.finir(ligne);
  }

  return {recommencer, courante: () => courante, ecrire, terminer, entrer, finir};
}

// Under node, for the tests, which define CreerSaisie as the page's script does.
if (typeof module === 'object') module.exports = {CreerSessions, EN_COURS, TERMINEE, REMPLACEE};
