// The lines sent earlier in the page, as a shell keeps them: Up goes back one, Down forward, and
// past the last one comes back the line that was being typed when Up was first pressed. With a
// storage (the browser's localStorage), the last LIGNES_GARDEES lines are kept there under one
// key, written once for all the lines sent in one task (a paste sends thousands), and read back
// at the next visit; a storage that refuses (a private window, a full one) only keeps them for
// the visit. CreerHistorique(stockage, tache) is the one name this script defines: stockage the
// storage, or null; tache(rappel) runs rappel in a task of the page's.
'use strict';

const LIGNES_GARDEES = 500;

function CreerHistorique(stockage, tache) {
  const CLE = 'evalbool-historique';
  const lignes = lire();
  let rang = lignes.length;  // the line shown, lignes.length for the one being typed
  let enCours = '';          // the line being typed when Up was first pressed
  let aGarder = false;       // lines were sent since the storage was last written

  function lire() {
    try {
      const gardees = JSON.parse(stockage?.getItem(CLE) ?? '[]');
      return Array.isArray(gardees) ? gardees.filter((l) => typeof l === 'string') : [];
    } catch (erreur) {
      return [];
    }
  }

  function garder() {
    aGarder = false;
    const retirees = lignes.length - LIGNES_GARDEES;
    if (retirees > 0) {
      lignes.splice(0, retirees);
      rang = Math.max(0, rang - retirees);
    }
    try {
      stockage?.setItem(CLE, JSON.stringify(lignes));
    } catch (erreur) {
      // kept for this visit only
    }
  }

  function ajouter(ligne) {
    if (ligne !== '' && ligne !== lignes[lignes.length - 1]) {
      lignes.push(ligne);
      if (!aGarder) tache(garder);
      aGarder = true;
    }
    rang = lignes.length;
  }

  // What is still to be written, written now: the page is going away (a reload, a link), and
  // would leave it unwritten if it went before the task that writes it.
  function garderMaintenant() {
    if (aGarder) garder();
  }

  // The line that Up shows in place of courante, or null at the first line.
  function precedente(courante) {
    if (rang === 0) return null;
    if (rang === lignes.length) enCours = courante;
    return lignes[--rang];
  }

  // The line that Down shows, or null past the line being typed.
  function suivante() {
    if (rang === lignes.length) return null;
    ++rang;
    return rang === lignes.length ? enCours : lignes[rang];
  }

  return {ajouter, precedente, suivante, garderMaintenant};
}

// Under node, for the tests.
if (typeof module === 'object') module.exports = {CreerHistorique};
