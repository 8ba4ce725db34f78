// The page of evalbool: a terminal that fits the screen, in line mode (ligne.js), over which
// the program runs, one session after another, each on a new instance of the WebAssembly
// compiled once; the controls under it (Enter, end of input, copying the last table, saving the
// session) and the offline worker. No framework: the terminal library, its fit addon, the
// program's scripts, ligne.js and this script.
// For the tests, window.terminal is the terminal, window.evalboolStatut the status of the
// last session that ended and window.evalboolSessions the number of sessions whose main ran.
'use strict';

(function () {
  const FIN_DE_SESSION = ' : Entree ou une lettre pour recommencer]';
  const EFFACEMENT = '\x1b[H\x1b[2J';           // what the program writes to clear the screen
  const RETOUR_ARRIERE_REPLIE = '\x1b[?45h';     // Backspace goes back over a wrapped line end
  const OCTETS_AVANT_PAUSE = 1 << 20;            // written before the terminal is let catch up
  const OCTETS_LUS_A_VOIX_HAUTE = 16 << 10;      // output that the screen reader mode follows
  const DUREE_AVANT_PAUSE = 40;                  // ms run before the page lets a frame be drawn
  const BARRE_DE_DEFILEMENT = 15;                // px, the terminal's own default scroll bar
  const THEMES = {
    sombre: {background: '#1e1e1e', foreground: '#e0e0e0', cursor: '#e0e0e0',
             cursorAccent: '#1e1e1e', selectionBackground: '#4d6a91'},
    clair: {background: '#ffffff', foreground: '#1e1e1e', cursor: '#1e1e1e',
            cursorAccent: '#ffffff', selectionBackground: '#a8c7fa'},
  };

  // The terminal's own texts, which a screen reader speaks, in French like the rest.
  Terminal.strings.promptLabel = 'Saisie du terminal';
  Terminal.strings.tooMuchOutput =
      'Sortie trop longue pour etre lue : parcourir les lignes du terminal pour la lire';

  const clair = matchMedia('(prefers-color-scheme: light)');
  const boite = document.getElementById('terminal');
  const POLICE = 'courier-new, courier, monospace';
  const premiereTaille = taillePolice();
  const terminal = new Terminal({
    ...tailleDevinee(premiereTaille),
    fontFamily: POLICE,
    fontSize: premiereTaille,   // and again whenever the width changes
    convertEol: true,           // the program writes LF alone
    scrollback: 10000,          // as a console keeps: tables of up to 13 variables whole
    screenReaderMode: true,     // the rows in the accessibility tree, output announced
    theme: clair.matches ? THEMES.clair : THEMES.sombre,
  });
  const ajustement = new FitAddon.FitAddon();
  terminal.loadAddon(ajustement);
  terminal.open(boite);
  ajuster();
  window.terminal = terminal;
  window.evalboolSessions = 0;

  // Columns and rows from the space there is. The font grows with the width from 14 px, the
  // smallest kept readable (on a 412 px phone the banner fits), so that a wide screen gets
  // larger letters rather than a line as long as the screen: each new line of the terminal
  // costs in proportion to its width.
  function taillePolice() {
    return Math.max(14, Math.min(22, Math.floor(boite.clientWidth / 56)));
  }

  // The columns and rows that the fit will find, from the box and from the font's metrics as
  // the terminal takes them, with room for its scroll bar: opened at that size, it is not
  // resized at once, which would draw every row again. The fit that follows mends a wrong guess.
  function tailleDevinee(taille) {
    const contexte = document.createElement('canvas').getContext('2d');
    contexte.font = `${taille}px ${POLICE}`;
    const lettre = contexte.measureText('W');
    const pixels = devicePixelRatio;
    const hauteur = Math.ceil(
        (lettre.fontBoundingBoxAscent + lettre.fontBoundingBoxDescent) * pixels) / pixels;
    const cols = Math.floor((boite.clientWidth - BARRE_DE_DEFILEMENT) / lettre.width);
    const rows = Math.floor(boite.clientHeight / hauteur);
    return cols >= 2 && rows >= 1 ? {cols, rows} : {};
  }

  function ajuster() {
    const taille = taillePolice();
    if (terminal.options.fontSize !== taille) terminal.options.fontSize = taille;
    ajustement.fit();
    hauteurDesRangees();
  }

  // The rows kept for a screen reader lie under the drawn ones, each as high (page.css): the
  // terminal leaves them with no height when it opens before its cells are measured, and a
  // reader would then take every row for one line.
  function hauteurDesRangees() {
    const ecran = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    if (ecran.height > 0) {
      boite.style.setProperty('--hauteur-rangee', `${ecran.height / terminal.rows}px`);
    }
  }

  // ---- Sessions. courante is the session that owns the terminal, null while one is replaced;
  // fermeture is the end of every session replaced so far, which a new one waits for.

  let courante = null;
  let affichee = null;  // the session whose text the terminal shows, for copying and saving
  let fermeture = Promise.resolve();
  let demandes = 0;
  let enAvance = '';    // typed while no session owned the terminal, for the next one

  // A session: its line discipline; whether main still runs (active) and whether a newer
  // session replaced it (remplacee); what the program wrote (transcription, and from vuJusquA on
  // what it wrote since it last waited for the user); the bytes written since the page last let
  // the terminal catch up, at the time pause, and since the program last waited; fin, the end of
  // main.
  function creerSession() {
    return {ligne: CreerLigne(ecrireEcho, livrerLeLot), active: true, remplacee: false,
            transcription: [], vuJusquA: 0, ecritsDepuisPause: 0, pause: performance.now(),
            ecritsDepuisLecture: 0, fin: null};
  }

  const encodeur = new TextEncoder();
  function ecrireEcho(texte) {
    lot.retenir(encodeur.encode(texte));
  }

  // Ends the session shown, if any, then starts a new one once it has gone; of several
  // requests in a row, the last alone starts a session.
  async function recommencer(avecLeLien) {
    const numero = ++demandes;
    if (courante !== null) {
      const ancienne = courante;
      courante = null;
      ancienne.remplacee = true;
      ancienne.ligne.terminer();
      fermeture = fermeture.then(() => ancienne.fin).catch(() => {});
    }
    await fermeture;
    if (numero === demandes) demarrer(avecLeLien);
  }

  function demarrer(avecLeLien) {
    lot.oublier();
    if (affichee !== null) terminal.reset();  // the first session's terminal is new
    terminal.write(RETOUR_ARRIERE_REPLIE);
    annoncer('');
    const session = creerSession();
    courante = session;
    affichee = session;
    session.fin = executer(session, avecLeLien).catch((erreur) => echec(session, erreur));
    if (enAvance !== '') session.ligne.taper(enAvance);
    enAvance = '';
  }

  // A compilation that the browser or a policy refuses, which emscripten's instantiation,
  // waiting for the compiled module, would never report: it never settles otherwise.
  function refus() {
    const programme = globalThis.evalboolProgramme;
    if (!programme) return Promise.reject(new Error('le WebAssembly du programme manque'));
    return programme.then(() => new Promise(() => {}));
  }

  // The program could not be started: its scripts not downloaded, or WebAssembly missing or
  // refused by the browser or a policy. Said in one line, in the terminal and the status line.
  function echec(session, erreur) {
    session.active = false;
    if (session.remplacee) return;
    const refuse = typeof EvalboolModule !== 'undefined' &&
                       (globalThis.evalboolProgramme || typeof WebAssembly !== 'object');
    const message = refuse ?
        'Le navigateur refuse WebAssembly, dont le programme a besoin : il ne peut pas demarrer' :
        'Le programme n\'a pas pu etre telecharge : recharger la page';
    console.warn(`evalbool : ${erreur}`);
    afficher(`${message}\r\n`);
    annoncer(message);
  }

  async function executer(session, avecLeLien) {
    const module = await Promise.race([EvalboolModule({
      evalboolLire: (descripteur, taille) => lire(session, taille),
      evalboolEcrire: (descripteur, octets) => ecrire(session, octets),
      evalboolTerminal: () => true,
      instantiateWasm: globalThis.evalboolInstancier,  // on the module compiled once
    }), refus()]);
    if (session.remplacee) return;
    ++window.evalboolSessions;
    const lancement = module.ccall('main', 'number', [], [], {async: true});
    if (avecLeLien && location.hash.length > 1) {
      const octets = octetsDuLien(location.hash.slice(1));
      session.ligne.envoyer(octets, echoDe(octets));
    }
    const statut = await lancement;
    session.active = false;
    if (session.remplacee) return;
    window.evalboolStatut = statut;
    afficher(`\r\n[Programme termine, code de sortie ${statut}${FIN_DE_SESSION}`);
  }

  // The bytes of a link's expression, as the native program would read them: each %-escape
  // is its byte, whatever it is (a zero byte, a byte that is no UTF-8), a '%' that starts none
  // stands as it is, and every other character is its UTF-8.
  function octetsDuLien(fragment) {
    const octets = [];
    for (let i = 0; i < fragment.length; ++i) {
      if (fragment[i] === '%' && /^[0-9a-fA-F]{2}$/.test(fragment.slice(i + 1, i + 3))) {
        octets.push(parseInt(fragment.slice(i + 1, i + 3), 16));
        i += 2;
      } else {
        const point = fragment.codePointAt(i);
        const caractere = String.fromCodePoint(point);
        octets.push(...encodeur.encode(caractere));
        i += caractere.length - 1;
      }
    }
    return Uint8Array.from(octets);
  }

  // What the terminal shows of them: their text, without the control characters a terminal
  // would not show.
  function echoDe(octets) {
    // eslint-disable-next-line no-control-regex -- the control characters, left out
    return new TextDecoder().decode(octets).replace(/[\x00-\x1f\x7f]/g, '');
  }

  // ---- The program's input and output. A replaced session reads the end of its input and
  // writes nowhere. Before a read, the page lets the terminal take what was written when much
  // was, or when the program has run long: a paste of any size keeps the page answering.

  async function lire(session, taille) {
    if (session.remplacee) return new Uint8Array(0);
    if (session.ecritsDepuisPause > OCTETS_AVANT_PAUSE ||
        performance.now() - session.pause > DUREE_AVANT_PAUSE) {
      await new Promise((repris) => afficher('', repris));
      session.ecritsDepuisPause = 0;
      session.pause = performance.now();
    }
    if (!session.ligne.attendra()) return session.ligne.lire(taille);
    decrireLEcran(session);
    session.ecritsDepuisLecture = 0;
    const lus = session.ligne.lire(taille);  // shows the line typed so far
    afficher('', apresLaSortie);
    return lus;
  }

  // A long output (the largest table has 65,536 rows) is written with the screen reader mode
  // off: following it char by char would more than double its time, and the reader would not
  // speak it anyway. The mode comes back once the terminal has taken it, and the table is
  // announced by its size.
  function ecrire(session, octets) {
    if (session.remplacee) return octets.length;
    session.ecritsDepuisLecture += octets.length;
    if (session.ecritsDepuisLecture > OCTETS_LUS_A_VOIX_HAUTE) modeLecteur(false);
    lot.retenir(octets);
    session.transcription.push(octets);
    session.ecritsDepuisPause += octets.length;
    return octets.length;
  }

  // The program writes its text in pieces of at most 4 KiB and a table in writes of about
  // 64 KiB; the terminal takes them, and the echo, in one lot (lot.js) when the program waits
  // for the user and when the page lets it catch up.
  const lot = CreerLot(lignesGardees);

  // Lines the terminal keeps: its history and its screen; and a screen more, for a cursor
  // anywhere on it when the run began.
  function lignesGardees() {
    return terminal.options.scrollback + 2 * terminal.rows;
  }

  function livrerLeLot() {
    const octets = lot.prendre();
    if (octets !== null) terminal.write(octets);
  }

  // Text of the page, and the echo, behind what the program wrote.
  function afficher(texte, ensuite) {
    livrerLeLot();
    terminal.write(texte, ensuite);
  }

  function modeLecteur(actif) {
    if (terminal.options.screenReaderMode !== actif) terminal.options.screenReaderMode = actif;
  }

  // Once the terminal has taken what the program wrote before it read.
  function apresLaSortie() {
    modeLecteur(true);
    suivreLeCurseur();
  }

  function texteDe(morceaux) {
    const decodeur = new TextDecoder();
    let texte = '';
    for (const morceau of morceaux) texte += decodeur.decode(morceau, {stream: true});
    return texte + decodeur.decode();
  }

  // What the program wrote in the session, the clearing of the screen left out.
  function transcription(session) {
    return texteDe(session.transcription).split(EFFACEMENT).join('');
  }

  // What the program wrote since it last cleared the screen: what the screen shows of it.
  function ecranDe(session) {
    const texte = texteDe(session.transcription);
    const effacement = texte.lastIndexOf(EFFACEMENT);
    return effacement < 0 ? texte : texte.slice(effacement + EFFACEMENT.length);
  }

  // The frame and rows of the last table in text, from its top border to its bottom one.
  function derniereTable(texte) {
    const titre = texte.lastIndexOf('Table de verite :\n');
    if (titre < 0) return null;
    const debut = titre + 'Table de verite :\n'.length;
    const bas = texte.indexOf('\n -', debut);
    const fin = bas < 0 ? -1 : texte.indexOf('\n', bas + 1);
    return fin < 0 ? null : texte.slice(debut, fin + 1);
  }

  // The status line says what the program wrote since it last waited for the user, so that
  // it describes the screen: a table by its size (a screen reader speaks the first rows of the
  // output, and the user reads the rest row by row), a refused expression, or nothing once the
  // screen has been cleared. The largest table is 2.6 MB: the last 3 MiB written hold the last
  // table whole.
  function decrireLEcran(session) {
    let debut = session.transcription.length;
    for (let taille = 0; debut > session.vuJusquA && taille < 3 << 20;) {
      taille += session.transcription[--debut].length;
    }
    const nouveaux = texteDe(session.transcription.slice(debut));
    session.vuJusquA = session.transcription.length;
    const table = derniereTable(nouveaux);
    if (table !== null) return annoncer(`${nomDe(table)} : ${lignesDe(table)}`);
    if (nouveaux.includes('Expression incorrecte')) return annoncer('Expression incorrecte');
    if (nouveaux.includes(EFFACEMENT)) annoncer('');
  }

  const variablesDe = (table) => (table.indexOf('\n') - 5) / 2;

  function nomDe(table) {
    const variables = variablesDe(table);
    return `Table de verite de ${variables} variable${variables > 1 ? 's' : ''}`;
  }

  function lignesDe(table) {
    const lignes = 2 ** variablesDe(table);
    return `${lignes} ligne${lignes > 1 ? 's' : ''}`;
  }

  // ---- Keys and typed text.

  // On the end screen, Enter and printable keys start a new session, and a printable key is
  // also the first of its line; modifiers, control keys, arrows and selecting do not. What is
  // typed while a session replaces another goes to the new one.
  function touche(donnees) {
    const session = courante;
    if (session === null) {
      if (!donnees.startsWith('\x1b')) enAvance += donnees;
      return;
    }
    if (!session.active) {
      // eslint-disable-next-line no-control-regex -- Enter or a printable key, not a control one
      if (!/^[\r\n]|^[^\x00-\x1f\x7f]/.test(donnees)) return;
      if (!/^[\r\n]/.test(donnees)) enAvance += donnees;
      recommencer(false);
      return;
    }
    if (donnees.startsWith('\x1b')) return;  // arrows and other keys of the terminal
    session.ligne.taper(donnees);
  }

  // Tab is the page's, which moves the focus; a copy key with a selection copies it, as in every
  // terminal of a page, and does not reach the program; a paste key is left to the browser,
  // whose paste the terminal takes as typed text.
  function clavier(evenement) {
    if (evenement.keyCode === 229) {
      if (evenement.type === 'keydown') touchesTapees = 0;
      return false;
    }
    if (evenement.type === 'keydown' && donneUnTexte(evenement)) ++touchesTapees;
    if (evenement.key === 'Tab' && !evenement.ctrlKey && !evenement.altKey) return false;
    if (estUnCollage(evenement)) return false;
    if (evenement.type === 'keydown' && estUneCopie(evenement) && terminal.hasSelection()) {
      evenement.preventDefault();
      copier(terminal.getSelection(), 'Selection copiee');
      return false;
    }
    return true;
  }

  function estUneCopie(evenement) {
    const c = evenement.key.toLowerCase() === 'c' && !evenement.altKey;
    return (c && (evenement.ctrlKey || evenement.metaKey)) ||
           (evenement.key === 'Insert' && evenement.ctrlKey);
  }

  function estUnCollage(evenement) {
    const v = evenement.key.toLowerCase() === 'v' && !evenement.altKey;
    return (v && (evenement.ctrlKey || evenement.metaKey)) ||
           (evenement.key === 'Insert' && evenement.shiftKey);
  }

  // A key of a keyboard: the terminal types it on its keydown and, in screen reader mode, lets
  // its text reach its text box too, for the reader to speak.
  function donneUnTexte(evenement) {
    if (evenement.ctrlKey || evenement.altKey || evenement.metaKey) return false;
    return evenement.key.length === 1 || evenement.key === 'Backspace' || evenement.key === 'Enter';
  }

  // Text that reaches the terminal's text box with no key of its own is the page's to type, once:
  // a touch keyboard's, whose keys are 229 (the terminal is told to leave them), whole as
  // beforeinput gives it, a line break as an Enter and a deletion as a Backspace. The text of a
  // keyboard's key, which the terminal has typed already, is left. A composition is typed when
  // it ends; the terminal's own handling of compositions, which reads back its text box, never
  // sees them.
  let touchesTapees = 0;  // keys typed by the terminal whose text has not reached its box yet
  function saisie(evenement) {
    if (evenement.isComposing || evenement.inputType === 'insertCompositionText') return;
    if (touchesTapees > 0) {
      --touchesTapees;
      return;
    }
    if (evenement.inputType === 'insertText' && evenement.data) touche(evenement.data);
    if (/^insert(LineBreak|Paragraph)$/.test(evenement.inputType)) touche('\r');
    if (evenement.inputType === 'deleteContentBackward') touche('\x7f');
  }

  // What a touch keyboard is composing: shown behind the line as it changes, typed when it ends
  // or when the page's Entree is tapped first. envoye is what of it was typed already.
  let composition = null;
  function composer(evenement) {
    evenement.stopPropagation();
    if (evenement.type === 'compositionstart') composition = {texte: '', envoye: ''};
    if (composition === null) return;
    if (evenement.type === 'compositionupdate') {
      composition.texte = evenement.data;
      montrerLaComposition(composition.texte.slice(composition.envoye.length));
    }
    if (evenement.type === 'compositionend') {
      composition.texte = evenement.data;
      validerLaComposition();
      composition = null;
    }
  }

  function montrerLaComposition(texte) {
    if (courante !== null && courante.active) courante.ligne.composer(texte);
  }

  function validerLaComposition() {
    if (composition === null) return;
    const {texte, envoye} = composition;
    composition.envoye = texte;
    montrerLaComposition('');
    const reste = texte.startsWith(envoye) ? texte.slice(envoye.length) : texte;
    if (reste !== '') touche(reste);
  }

  // ---- The controls and the status line.

  function annoncer(message) {
    const etat = document.getElementById('etat');
    etat.textContent = '';
    requestAnimationFrame(() => { etat.textContent = message; });
  }

  async function copier(texte, message) {
    try {
      await navigator.clipboard.writeText(texte);
    } catch (erreur) {
      if (!copierParUneSelection(texte)) return annoncer('Le navigateur a refuse la copie');
    }
    annoncer(message);
  }

  // Where the clipboard's interface is missing (a page over plain http): the old way.
  function copierParUneSelection(texte) {
    const focus = document.activeElement;
    const zone = document.createElement('textarea');
    zone.value = texte;
    zone.setAttribute('readonly', '');
    zone.className = 'hors-champ';
    document.body.appendChild(zone);
    zone.select();
    const fait = document.execCommand('copy');
    zone.remove();
    if (focus) focus.focus();
    return fait;
  }

  // The table on the screen, if there is one, named by its size once copied.
  function copierLaTable() {
    const table = affichee === null ? null : derniereTable(ecranDe(affichee));
    if (table === null) return annoncer('Aucune table a l\'ecran a copier');
    copier(table, `${nomDe(table)} copiee`);
  }

  function enregistrer() {
    if (affichee === null) return;
    const lien = document.createElement('a');
    lien.href = URL.createObjectURL(new Blob([transcription(affichee)], {type: 'text/plain'}));
    lien.download = 'evalbool-session.txt';
    lien.click();
    setTimeout(() => URL.revokeObjectURL(lien.href), 60000);
    annoncer('Session enregistree dans evalbool-session.txt');
  }

  // Enter and the end of input, for keyboards that have neither; the focus goes back to the
  // terminal, so that a touch keyboard stays up.
  function boutonDeSaisie(id, donnees) {
    const bouton = document.getElementById(id);
    bouton.addEventListener('mousedown', (evenement) => evenement.preventDefault());
    bouton.addEventListener('click', () => {
      validerLaComposition();  // a letter still being composed goes first
      touche(donnees);
      terminal.focus();
    });
  }

  // ---- The screen: the terminal takes the space there is, follows the light or dark choice of
  // the system, and the line with the cursor is brought into view once the program waits.

  let suivi = false;
  function suivreLeCurseur() {
    if (suivi) return;
    suivi = true;
    requestAnimationFrame(() => {
      suivi = false;
      const ecran = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
      const hauteur = ecran.height / terminal.rows;
      const haut = ecran.top + terminal.buffer.active.cursorY * hauteur;
      const bas = haut + hauteur - window.innerHeight;
      if (bas > 0) window.scrollBy(0, bas);
      else if (haut < 0) window.scrollBy(0, haut);
    });
  }

  // Offline once visited, over http(s) only: a page from file:// has no worker nor manifest.
  function horsLigne() {
    if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
    const manifeste = document.createElement('link');
    manifeste.rel = 'manifest';
    manifeste.href = 'manifest.webmanifest';
    document.head.appendChild(manifeste);
    navigator.serviceWorker.register('hors_ligne.js').catch(() => {});
  }

  terminal.onData(touche);
  terminal.attachCustomKeyEventHandler(clavier);
  terminal.textarea.addEventListener('beforeinput', saisie);
  for (const type of ['compositionstart', 'compositionupdate', 'compositionend']) {
    boite.addEventListener(type, composer, true);  // caught before the terminal's text box
  }
  new ResizeObserver(ajuster).observe(boite);
  clair.addEventListener('change', () => {
    terminal.options.theme = clair.matches ? THEMES.clair : THEMES.sombre;
  });
  boutonDeSaisie('entree', '\r');
  boutonDeSaisie('fin', '\x04');
  document.getElementById('copier').addEventListener('click', copierLaTable);
  document.getElementById('enregistrer').addEventListener('click', enregistrer);
  // A link to another expression of the same page starts again on it; link changes less than
  // 50 ms apart start one session, on the last of them.
  let lienEnAttente = null;
  window.addEventListener('hashchange', () => {
    clearTimeout(lienEnAttente);
    lienEnAttente = setTimeout(() => recommencer(true), 50);
  });
  horsLigne();
  terminal.focus();
  recommencer(true);
})();
