// The line discipline of the page's terminal, one per session: what is typed or pasted, the
// line being edited, and its echo. Complete lines wait in a queue until the program reads
// them; each is echoed as it is read, behind the prompt or question that asked for it, and the
// line still being typed is shown again whenever the program waits, so the screen always
// shows what will be read next. Backspace and Ctrl-U edit that line only, never the program's
// text. Ctrl-D hands over the line typed so far, or ends the input on an empty line.
// CreerLigne(echo, montrer) is the one name this script defines: echo(texte) hands the terminal
// text to write, montrer() has it written now, after what was typed. A line may also be handed
// over whole as bytes, as a link gives it, none of them taken as a key.
'use strict';

function CreerLigne(echo, montrer) {
  const encodeur = new TextEncoder();
  const FIN = null;  // a piece that ends the input
  // pieces[tete...]: what the program has not read yet, each {texte, octets, retour}: the text
  // to echo, its bytes, and whether it ended with Enter.
  const pieces = [];
  let tete = 0;
  let ligne = '';        // the line being typed
  let montree = false;   // ligne is on the screen, behind what the program wrote last
  let lecteur = null;    // the read that waits, {taille, rendre}
  let finie = false;     // the input has ended: nothing more is taken
  let sortie = '';       // the echo of one call, written at once
  let provisoire = '';   // text being composed on a touch keyboard: shown, not yet typed
  const arrivees = [];   // text typed or pasted and not yet taken, taken a slice per task
  let prise = 0;         // where the taking stands in arrivees[0]

  // A read waits and nothing is queued before it: a piece deposited now goes straight to it.
  function lectureEnAttente() {
    return lecteur !== null && tete === pieces.length;
  }

  function deposer(piece) {
    if (lectureEnAttente()) {
      const {taille, rendre} = lecteur;
      lecteur = null;
      if (piece !== FIN && piece.retour) sortie += '\r\n';
      montree = false;
      rendre(prendre(piece, taille));
      return;
    }
    pieces.push(piece);
  }

  // The bytes of piece handed to a read of taille bytes; what does not fit waits at the head.
  function prendre(piece, taille) {
    if (piece === FIN) return new Uint8Array(0);
    if (piece.octets.length <= taille) return piece.octets;
    pieces.splice(tete, 0, {texte: '', octets: piece.octets.subarray(taille), retour: false});
    return piece.octets.subarray(0, taille);
  }

  function entree() {
    deposer({texte: ligne, octets: encodeur.encode(ligne + '\n'), retour: true});
    ligne = '';
  }

  function finDEntree() {
    if (ligne === '') {
      finie = true;
      deposer(FIN);
    } else {
      deposer({texte: ligne, octets: encodeur.encode(ligne), retour: false});
      ligne = '';
    }
  }

  function effacer(n) {
    const lettres = Array.from(ligne);
    const k = Math.min(n, lettres.length);
    ligne = lettres.slice(0, lettres.length - k).join('');
    if (montree) sortie += '\b \b'.repeat(k);
  }

  function caractere(c) {
    if (c === '\r' || c === '\n') {
      entree();
    } else if (c === '\x7f' || c === '\b') {
      effacer(1);
    } else if (c === '\x15') {
      effacer(Infinity);
    } else if (c === '\x04') {
      finDEntree();
    } else if (c >= ' ') {
      ligne += c;
      if (montree) sortie += c;
    }
  }

  // Typed or pasted text: an Enter is "\r", "\n" or "\r\n". A key is taken at once; a long
  // paste TRANCHE characters per task, so that the page keeps drawing and answering meanwhile.
  const TRANCHE = 1 << 15;
  let precedent = '';
  function taper(texte) {
    oublierLaComposition();
    arrivees.push(texte);
    if (arrivees.length === 1) prendreUneTranche();
  }

  function prendreUneTranche() {
    let reste = TRANCHE;
    while (arrivees.length > 0 && reste > 0 && !finie) {
      const texte = arrivees[0];
      const fin = Math.min(texte.length, prise + reste);
      for (let i = prise; i < fin; ++i) caractereTape(texte[i]);
      reste -= fin - prise;
      prise = fin;
      if (prise === texte.length) {
        arrivees.shift();
        prise = 0;
      }
    }
    vider();
    montrer();
    if (finie) arrivees.length = 0;
    if (arrivees.length > 0) setTimeout(prendreUneTranche, 0);
  }

  function caractereTape(c) {
    if (!(c === '\n' && precedent === '\r')) caractere(c);
    precedent = c;
  }

  function vider() {
    if (sortie === '') return;
    const texte = sortie;
    sortie = '';
    echo(texte);
  }

  // At most taille bytes of the input, waiting for them if none is there; none at its end.
  function lire(taille) {
    if (tete < pieces.length) {
      const piece = pieces[tete];
      if (piece !== FIN) {
        ++tete;
        sortie += piece.texte + (piece.retour ? '\r\n' : '');
      }
      const octets = prendre(piece, taille);
      compacter();
      vider();
      return Promise.resolve(octets);
    }
    sortie += ligne + provisoire;
    montree = true;
    vider();
    return new Promise((rendre) => { lecteur = {taille, rendre}; });
  }

  // The pieces already read are dropped now and then, so that the queue stays as long as what
  // waits and a paste of any size is read in linear time.
  function compacter() {
    if (tete < 4096 || tete * 2 < pieces.length) return;
    pieces.splice(0, tete);
    tete = 0;
  }

  // Ends the input for good: a read that waits, and every read after, gets the end.
  function terminer() {
    finie = true;
    arrivees.length = 0;
    pieces.length = 0;
    tete = 0;
    deposer(FIN);
  }

  // Shows texte, which a touch keyboard is composing, behind the line in place of what it
  // showed before; '' shows nothing. Nothing of it is typed until the composition ends.
  function composer(texte) {
    oublierLaComposition();
    provisoire = texte;
    if (montree) sortie += texte;
    vider();
    montrer();
  }

  function oublierLaComposition() {
    if (montree) sortie += '\b \b'.repeat(Array.from(provisoire).length);
    provisoire = '';
  }

  // A whole line of bytes, its line end added, read as they stand; texte is its echo.
  function envoyer(octets, texte) {
    const avecLaFin = new Uint8Array(octets.length + 1);
    avecLaFin.set(octets);
    avecLaFin[octets.length] = 0x0a;
    if (lectureEnAttente()) sortie += texte;  // shown as if typed, as deposer does not
    deposer({texte, octets: avecLaFin, retour: true});
    vider();
  }

  // Whether a read now would wait for the user.
  function attendra() {
    return tete === pieces.length;
  }

  return {taper, composer, envoyer, lire, attendra, terminer};
}

// Under node, for the tests.
if (typeof module === 'object') module.exports = {CreerLigne};
