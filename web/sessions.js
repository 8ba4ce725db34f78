// The program's sessions in the page, one after another and never two at once: a new one is
// asked for on the end screen, by a link, and when the page opens. The session shown is ended
// first (its input ends, and the program with it), and the new one starts once it has gone; of
// several asked for meanwhile, the last alone starts. CreerSessions(creer, lancer) is the one
// name this script defines: creer() makes a session's record, with its input (saisie.js) as
// saisie; lancer(session) runs the program for it and gives the promise of its end.
'use strict';

function CreerSessions(creer, lancer) {
  let courante = null;              // the session shown, null while one is being replaced
  let fermeture = Promise.resolve();  // the end of every session replaced so far
  let demandes = 0;

  // The new session once it has started, or null when a later request replaced this one.
  async function recommencer() {
    const numero = ++demandes;
    if (courante !== null) {
      const ancienne = courante;
      courante = null;
      ancienne.remplacee = true;
      ancienne.saisie.terminer();
      fermeture = fermeture.then(() => ancienne.fin).catch(() => {});
    }
    await fermeture;
    if (numero !== demandes) return null;
    const session = creer();
    session.remplacee = false;
    courante = session;
    session.fin = lancer(session);
    return session;
  }

  return {recommencer, courante: () => courante};
}

// Under node, for the tests.
if (typeof module === 'object') module.exports = {CreerSessions};
