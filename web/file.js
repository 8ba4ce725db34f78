// What the user sends, in one queue from the first key to the program's read: the lines typed,
// pasted or brought by a link, the text that Ctrl-D hands over, the ends of input. Each belongs
// to the session it was sent to, by number: the one that runs, or the one asked for and still
// starting. A session reads only its own, in order, a piece per read as a console hands over a
// line each, and each piece's echo goes behind the prompt that read it. When a session ends,
// what it did not read is counted and given up at once: no later session reads it. The page's
// second script makes the queue, so that a line sent before any other script has run waits in it
// too. CreerFile is the one name this script defines; visible() gives a line's echo.
'use strict';

/* exported CreerFile */
// What a console echoes of a line typed: its text, each control character but the tab shown as
// a caret and a letter (^[ for ESC, ^@ for NUL, ^? for DEL), so that an echo shows what was typed
// and never acts on the screen, whether the line was typed, pasted or came with a link.
function visible(texte) {
  // eslint-disable-next-line no-control-regex -- the control characters, shown
  return texte.replace(/[\x00-\x08\x0a-\x1f\x7f]/g,
                       (c) => `^${String.fromCharCode(c.charCodeAt(0) ^ 0x40)}`);
}

function CreerFile() {
  const encodeur = new TextEncoder();
  const decodeur = new TextDecoder();
  // entrees[tete...]: what waits, in the order sent, each {numero, ligne, texte, octets, retour,
  // fin, entamee}: its session; the line as sent and its echo; its bytes, made when it is first
  // read (a paste's lines cost nothing until then) unless it came as bytes; whether Enter ended
  // it; whether it is an end of input; whether a read has begun it. Numbers never go down, so
  // that each session's entries follow one another.
  const entrees = [];
  let tete = 0;
  let partiel = 0;           // bytes of the head entry already read
  let courant = 1;           // the session that what is sent goes to
  let finies = 0;            // the sessions up to this one have ended: their reads get the end
  let lecteur = null;        // the read that waits, {numero, taille, echo, rendre}
  const lignes = new Map();  // per session, how many of its lines wait, none of them begun
  let changement = () => {};
  const RIEN = new Uint8Array(0);

  // A line sent, or the text handed over by Ctrl-D, not yet begun: what the list of lines
  // waiting shows and counts (an end of input is none).
  const montree = (entree) => !entree.fin && !entree.entamee && (entree.retour || entree.texte);
  const compter = (numero, n) => lignes.set(numero, (lignes.get(numero) ?? 0) + n);

  function avancer() {
    ++tete;
    partiel = 0;
    // What was read is dropped now and then, so that a long paste is read in linear time.
    if (tete >= 4096 && tete * 2 >= entrees.length) {
      entrees.splice(0, tete);
      tete = 0;
    }
  }

  // The entries of sessions before numero, which have ended, dropped from the head.
  function oublierAvant(numero) {
    while (tete < entrees.length && entrees[tete].numero < numero) {
      if (montree(entrees[tete])) compter(entrees[tete].numero, -1);
      avancer();
    }
  }

  const aLire = (numero) => tete < entrees.length && entrees[tete].numero === numero;

  // The bytes of the head entry for a read of taille bytes, echoed when it is begun; what does
  // not fit stays at the head. An end of input stays too: every later read gets it.
  function prendre(taille, echo) {
    const entree = entrees[tete];
    if (entree.fin) return RIEN;
    if (!entree.entamee) {
      if (montree(entree)) compter(entree.numero, -1);
      entree.entamee = true;
      entree.octets ??= encodeur.encode(entree.retour ? `${entree.ligne}\n` : entree.ligne);
      echo(entree.texte + (entree.retour ? '\n' : ''));
    }
    const octets = entree.octets.subarray(partiel, partiel + taille);
    partiel += octets.length;
    if (partiel === entree.octets.length) avancer();
    return octets;
  }

  // The read that waits, given what has come for it, or the end once its session has ended.
  function servir() {
    if (lecteur === null) return;
    const {numero, taille, echo, rendre} = lecteur;
    oublierAvant(numero);
    if (numero > finies && !aLire(numero)) return;
    lecteur = null;
    rendre(numero > finies ? prendre(taille, echo) : RIEN);
  }

  function deposer(entree) {
    entree.numero = courant;
    entrees.push(entree);
    if (montree(entree)) compter(courant, 1);
    servir();
    changement();
  }

  // ---- What is sent, to the session that takes it now.

  // Enter: the line and its line end.
  const entrer = (ligne) => deposer({ligne, texte: visible(ligne), octets: null, retour: true});

  // Ctrl-D: the line typed so far without a line end, or the end of input on an empty line.
  function finir(ligne) {
    if (ligne === '') return deposer({ligne, texte: '', octets: RIEN, fin: true});
    return deposer({ligne, texte: visible(ligne), octets: null, retour: false});
  }

  // The entries of a link's bytes, as the program would read them from a file, a line end
  // added at their end: a line each, as if typed, each echoed behind the prompt that reads it.
  function lignesDuLien(octets, numero) {
    const liste = [];
    for (let debut = 0; debut <= octets.length;) {
      let fin = octets.indexOf(0x0a, debut);
      if (fin < 0) fin = octets.length;
      const ligne = new Uint8Array(fin - debut + 1);
      ligne.set(octets.subarray(debut, fin));
      ligne[fin - debut] = 0x0a;
      const texte = visible(decodeur.decode(ligne.subarray(0, fin - debut)));
      liste.push({numero, ligne: texte, texte, octets: ligne, retour: true});
      debut = fin + 1;
    }
    return liste;
  }

  // A link's lines for the session numero, which starts: before whatever was sent to it while
  // it was starting, since the link asked for it first.
  function devant(numero, octets) {
    oublierAvant(numero);
    const liste = lignesDuLien(octets, numero);
    entrees.splice(tete, 0, ...liste);
    compter(numero, liste.length);
    servir();
    changement();
  }

  // ---- The sessions' side.

  // What is sent from now on goes to the next session: the number it will have.
  const suivante = () => ++courant;

  // The session numero has ended: the lines it did not read, how many they were; they no longer
  // wait, and its reads, the one that waits and every later one, get the end.
  function abandonner(numero) {
    oublierAvant(numero);
    const nonLues = lignes.get(numero) ?? 0;
    while (aLire(numero)) avancer();
    lignes.delete(numero);
    finies = Math.max(finies, numero);
    servir();
    changement();
    return nonLues;
  }

  // At most taille bytes of the session's input, waiting for them if none is there; none at its
  // end. echo(texte) is given what a read begins, as typed behind its prompt.
  function lire(numero, taille, echo) {
    oublierAvant(numero);
    if (numero <= finies) return Promise.resolve(RIEN);
    if (!aLire(numero)) {
      return new Promise((rendre) => { lecteur = {numero, taille, echo, rendre}; });
    }
    const octets = prendre(taille, echo);
    changement();
    return Promise.resolve(octets);
  }

  // Whether a read now would wait for the user: nothing to read, and the input not ended.
  function rienALire(numero) {
    oublierAvant(numero);
    return numero > finies && !aLire(numero);
  }

  // The texts of the first n lines that wait for the session.
  function enAttente(numero, n) {
    const textes = [];
    for (let k = tete; k < entrees.length && textes.length < n; ++k) {
      if (entrees[k].numero > numero) break;
      if (entrees[k].numero === numero && montree(entrees[k])) textes.push(entrees[k].texte);
    }
    return textes;
  }

  // One session's input, as its program and the page see it.
  function saisie(numero, echo) {
    return {
      lire: (taille) => lire(numero, taille, echo),
      rienALire: () => rienALire(numero),
      enAttente: (n) => enAttente(numero, n),
      nombreEnAttente: () => lignes.get(numero) ?? 0,
      abandonner: () => abandonner(numero),
    };
  }

  return {entrer, finir, devant, suivante, courant: () => courant, saisie,
          quandChange: (fonction) => { changement = fonction; }};
}

// Under node, for the tests.
if (typeof module === 'object') module.exports = {CreerFile};
