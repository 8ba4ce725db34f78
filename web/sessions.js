// The program's sessions in the page, one after another and never two at once, each a record of
// this module's own: its number, its state, its input (its part of the queue, file.js), what its
// screen showed and what was noted of its screen as it was written (texte.js). A new session is
// asked for on the end screen, by a link, and when the page opens. The session shown is ended first
// (its input ends, and the program with it), and the new one starts once it has gone; of several
// asked for meanwhile, the last alone starts. What is sent goes to the session that runs, or, from
// the moment another is asked for, to the one that will start: never to another.
// CreerSessions(file, lancer, montrer) is the one name this script defines: file the queue of what
// is sent; lancer(session) runs the program for it and gives the promise of its end; montrer(texte)
// puts on the screen what the session's program or its echo writes. What is noted of a screen is
// Texte's (texte.js, loaded before).
'use strict';

/* exported CreerSessions */
// A session's states: its program runs (EN_COURS); it has ended on its own, its end shown
// (TERMINEE); or another has been asked for in its place, whose end nothing shows (REMPLACEE).
const EN_COURS = 'en cours';
const TERMINEE = 'terminee';
const REMPLACEE = 'remplacee';

function CreerSessions(file, lancer, montrer) {
  let courante = null;                // the session shown, null while one is being replaced
  let fermeture = Promise.resolve();  // the end of every session replaced so far
  let demandes = 0;

  // What a session's screen shows, written by its program, its echo or the page, kept whole
  // for the transcript that is saved and noted for the status line; nothing once it is replaced.
  function ecrire(session, texte) {
    if (session.etat === REMPLACEE) return;
    session.journal.push(texte);
    Texte.noter(session.ecran, texte);
    montrer(texte);
  }

  function creer(numero) {
    const session = {numero, etat: EN_COURS, journal: [], ecran: Texte.ecranNeuf(), nonLues: 0};
    session.saisie = file.saisie(numero, (texte) => ecrire(session, texte));
    return session;
  }

  // The new session once it has started, or null when a later request replaced this one. Its
  // input begins with lien (a link's bytes, or null), then what was sent to it meanwhile.
  async function recommencer(lien = null) {
    const numero = ++demandes;
    if (courante !== null) {
      const ancienne = courante;
      courante = null;
      ancienne.etat = REMPLACEE;
      ancienne.saisie.abandonner();
      file.suivante();
      fermeture = fermeture.then(() => ancienne.fin).catch(() => {});
    }
    await fermeture;
    if (numero !== demandes) return null;
    const session = creer(file.courant());
    courante = session;
    if (lien !== null) file.devant(session.numero, lien);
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

  const finie = () => courante !== null && courante.etat === TERMINEE;

  // A line sent: to the program; on the end screen, to a new session, which an empty line only
  // starts; while a session is being replaced, to the next.
  function entrer(ligne) {
    const surLaFin = finie();
    if (surLaFin) recommencer();
    if (!surLaFin || ligne !== '') file.entrer(ligne);
  }

  // Ctrl-D: to the program, while it runs; while a session is being replaced, to the next;
  // nothing on the end screen.
  function finir(ligne) {
    if (!finie()) file.finir(ligne);
  }

  return {recommencer, courante: () => courante, ecrire, terminer, entrer, finir};
}

// Under node, for the tests.
if (typeof module === 'object') module.exports = {CreerSessions, EN_COURS, TERMINEE, REMPLACEE};
