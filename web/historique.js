// The program's input in the page, without a page: the lines sent from the field, which wait in
// order until the program reads them, one piece per read as a console hands over a line each;
// the echo of each behind the prompt that read it; the end of input; and the lines sent earlier,
// recalled as a shell recalls them, kept in the browser's own storage from one visit to the
// next. CreerSaisie and CreerHistorique are the names this script defines.
'use strict';

// What a console echoes of a line typed: its text, each control character but the tab shown as
// a caret and a letter (^[ for ESC, ^@ for NUL, ^? for DEL), so that an echo shows what was typed
// and never acts on the screen, whether the line was typed, pasted or came with a link.
function visible(texte) {
  // eslint-disable-next-line no-control-regex -- the control characters, shown
  return texte.replace(/[\x00-\x08\x0a-\x1f\x7f]/g,
                       (c) => `^${String.fromCharCode(c.charCodeAt(0) ^ 0x40)}`);
}

// One per session. echo(texte) hands the transcript what a read took, as typed behind its
// prompt; changement() is called whenever the lines waiting to be read change.
function CreerSaisie(echo, changement = () => {}) {
  const encodeur = new TextEncoder();
  const decodeur = new TextDecoder();
  const FIN = null;  // a piece that ends the input
  // pieces[tete...]: what the program has not read yet, each {texte, octets, retour}: the text
  // to echo, shown as visible(), its bytes, and whether it ended with Enter.
  const pieces = [];
  let tete = 0;
  let lecteur = null;  // the read that waits, {taille, rendre}
  let finie = false;   // the input has ended: what comes after its end waits, never read

  // The bytes of piece for a read of taille bytes, echoed; what does not fit waits at the head,
  // its echo done.
  function prendre(piece, taille) {
    if (piece === FIN) return new Uint8Array(0);
    echo(piece.texte + (piece.retour ? '\n' : ''));
    if (piece.octets.length <= taille) return piece.octets;
    pieces.splice(tete, 0, {texte: '', octets: piece.octets.subarray(taille), retour: false});
    return piece.octets.subarray(0, taille);
  }

  // What is sent after the end of input (lines typed or pasted behind a Ctrl-D the program has
  // not read yet) waits behind it, shown, and is counted unread when the program ends.
  function deposer(piece) {
    if (finie) {
      if (piece !== FIN) pieces.push(piece);
      changement();
      return;
    }
    if (piece === FIN) finie = true;
    if (lecteur !== null && tete === pieces.length) {
      const {taille, rendre} = lecteur;
      lecteur = null;
      if (piece === FIN) pieces.push(FIN);  // kept at the head: every later read gets the end
      rendre(prendre(piece, taille));
      return;
    }
    pieces.push(piece);
    changement();
  }

  // Enter: the line and its line end.
  const entrer = (ligne) => deposer({texte: visible(ligne), octets: encodeur.encode(`${ligne}\n`),
                                     retour: true});

  // Ctrl-D: the line typed so far without a line end, or the end of input on an empty line.
  function finir(ligne) {
    if (ligne === '') return deposer(FIN);
    return deposer({texte: visible(ligne), octets: encodeur.encode(ligne), retour: false});
  }

  // The bytes of a link, as the program would read them from a file, a line end added at their
  // end: a line each, as if typed, each echoed behind the prompt that reads it.
  function envoyer(octets) {
    for (let debut = 0; debut <= octets.length;) {
      let fin = octets.indexOf(0x0a, debut);
      if (fin < 0) fin = octets.length;
      const ligne = new Uint8Array(fin - debut + 1);
      ligne.set(octets.subarray(debut, fin));
      ligne[fin - debut] = 0x0a;
      deposer({texte: visible(decodeur.decode(ligne.subarray(0, fin - debut))), octets: ligne,
               retour: true});
      debut = fin + 1;
    }
  }

  // At most taille bytes of the input, waiting for them if none is there; none at its end.
  function lire(taille) {
    if (tete === pieces.length) {
      if (finie) return Promise.resolve(new Uint8Array(0));
      return new Promise((rendre) => { lecteur = {taille, rendre}; });
    }
    const piece = pieces[tete];
    if (piece !== FIN) ++tete;
    const octets = prendre(piece, taille);
    // What was read is dropped now and then, so that a long paste is read in linear time.
    if (tete >= 4096 && tete * 2 >= pieces.length) {
      pieces.splice(0, tete);
      tete = 0;
    }
    changement();
    return Promise.resolve(octets);
  }

  // Ends the input for good, whatever waits or was ended before: a read that waits, and every
  // read after, gets the end.
  function terminer() {
    pieces.length = 0;
    tete = 0;
    finie = false;
    deposer(FIN);
  }

  // Lines sent or text handed over by Ctrl-D, and not read yet (the rest of a piece too long
  // for a read, already echoed, left out).
  const montree = (piece) => piece !== FIN && (piece.retour || piece.texte !== '');

  // The texts of the first n lines that wait to be read.
  const enAttente = (n) => pieces.slice(tete, tete + n).filter(montree).map((p) => p.texte);

  // How many lines wait to be read.
  function nombreEnAttente() {
    let n = 0;
    for (let k = tete; k < pieces.length; ++k) n += montree(pieces[k]) ? 1 : 0;
    return n;
  }

  // The lines the program will never read, once it has ended: how many they were; they no
  // longer wait.
  function abandonner() {
    const nonLues = nombreEnAttente();
    pieces.length = 0;
    tete = 0;
    changement();
    return nonLues;
  }

  // Whether a read now would wait for the user: nothing to read, and the input not ended.
  const rienALire = () => tete === pieces.length && !finie;

  return {entrer, finir, envoyer, lire, terminer, enAttente, nombreEnAttente, abandonner,
          rienALire};
}

// The lines sent earlier in the page, as a shell keeps them: Up goes back one, Down forward, and
// past the last one comes back the line that was being typed when Up was first pressed. With a
// storage (the browser's localStorage), the last LIGNES_GARDEES lines are kept there under one
// key, written once for all the lines sent in one task (a paste sends thousands), and read back
// at the next visit; a storage that refuses (a private window, a full one) only keeps them for
// the visit.
const LIGNES_GARDEES = 500;

function CreerHistorique(stockage = null) {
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
      if (!aGarder) setTimeout(garder, 0);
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
if (typeof module === 'object') module.exports = {CreerSaisie, CreerHistorique};
