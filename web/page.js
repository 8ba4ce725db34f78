// The page of evalbool: the program runs over the page's own elements, one session after
// another (sessions.js), each on a new instance of the WebAssembly compiled once. What it writes
// is the transcript (transcription.js); the line is typed in a native field on the prompt's line
// and read from the lines sent (saisie.js); the controls under it send Enter and the end of
// input, copy the last table and save the session; the status line says what the screen shows
// (texte.js). No framework. For the tests, window.evalboolStatut is the status of the last
// session that ended and window.evalboolSessions the number of sessions whose main ran.
'use strict';

(function () {
  const avant = window.evalboolAvant;  // what the page's first script kept before this one
  if (avant.echoue()) return;          // which it has said already
  const FIN_DE_SESSION = ' : Entree ou une lettre pour recommencer]';
  const DUREE_AVANT_PAUSE = 40;  // ms the program runs before the page lets a frame be drawn
  const LIGNES_MONTREES = 50;    // of the lines waiting, those shown
  const $ = (id) => document.getElementById(id);
  const champ = $('saisie');
  const transcription = CreerTranscription($('transcription'), $('invite'));
  const historique = CreerHistorique();
  window.evalboolSessions = 0;

  const sessions = CreerSessions(creerSession, executer);
  let avecLeLien = true;  // the next session types the link's expression
  let attendus = [];      // lines sent while no session was there to take them

  // A session: its input, whose waiting lines are shown once a frame (attente: a frame is asked
  // for); whether main still runs (active); what the program wrote (sortie, and from vuJusquA on
  // what it wrote since it last waited for the user) and its decoder; the time of the last
  // pause.
  function creerSession() {
    const session = {active: true, sortie: [], vuJusquA: 0, pause: 0,
                     decodeur: new TextDecoder()};
    session.saisie = CreerSaisie((texte) => transcription.ecrire(texte), () => {
      if (session.attente) return;
      session.attente = true;
      requestAnimationFrame(() => montrerLAttente(session));
    });
    return session;
  }

  function recommencer() {
    sessions.recommencer().then((session) => {
      if (session === null) return;
      for (const ligne of attendus) session.saisie.entrer(ligne);
      attendus = [];
    });
  }

  // ---- The program, its input and its output.

  // A compilation that the browser or a policy refuses, which emscripten's instantiation,
  // waiting for the compiled module, would never report: it never settles otherwise.
  function refus() {
    const programme = globalThis.evalboolProgramme;
    if (!programme) return Promise.reject(new Error('le WebAssembly du programme manque'));
    return programme.then(() => new Promise(() => {}));
  }

  async function executer(session) {
    try {
      const module = await Promise.race([EvalboolModule({
        evalboolLire: (descripteur, taille) => lire(session, taille),
        evalboolEcrire: (descripteur, octets) => ecrire(session, octets),
        evalboolTerminal: () => true,
        instantiateWasm: globalThis.evalboolInstancier,  // on the module compiled once
      }), refus()]);
      if (session.remplacee) return;
      ++window.evalboolSessions;
      session.pause = performance.now();  // the program runs from now on
      const lancement = module.ccall('main', 'number', [], [], {async: true});
      if (avecLeLien && location.hash.length > 1) {
        const octets = Texte.octetsDuLien(location.hash.slice(1));
        session.saisie.envoyer(octets, Texte.echoDe(octets));
      }
      avecLeLien = false;
      const statut = await lancement;
      session.active = false;
      if (session.remplacee) return;
      window.evalboolStatut = statut;
      transcription.ecrire(`\n[Programme termine, code de sortie ${statut}${FIN_DE_SESSION}`);
      transcription.montrer();
      apresLaSortie();
    } catch (erreur) {
      echec(session, erreur);
    }
  }

  // The program could not be started: WebAssembly missing or refused by the browser or a
  // policy (a script that could not be downloaded, the page's first script says, and this one
  // does not run). Said in one line, on the screen and in the status line.
  function echec(session, erreur) {
    session.active = false;
    if (session.remplacee) return;
    console.warn(`evalbool : ${erreur}`);
    avant.signaler(
        'Le navigateur refuse WebAssembly, dont le programme a besoin : il ne peut pas demarrer');
  }

  // A replaced session reads the end of its input. Before a read, the page lets a frame be
  // drawn when the program has run long: a paste of any size keeps the page answering.
  async function lire(session, taille) {
    if (session.remplacee) return new Uint8Array(0);
    if (performance.now() - session.pause > DUREE_AVANT_PAUSE) {
      await new Promise((repris) => setTimeout(repris, 0));
      session.pause = performance.now();
    }
    if (!session.saisie.attendra()) return session.saisie.lire(taille);
    transcription.montrer();
    decrireLEcran(session);
    const lus = session.saisie.lire(taille);
    apresLaSortie();
    return lus;
  }

  function ecrire(session, octets) {
    if (session.remplacee) return octets.length;
    session.sortie.push(octets);
    transcription.ecrire(session.decodeur.decode(octets, {stream: true}));
    return octets.length;
  }

  function texteDe(morceaux) {
    const decodeur = new TextDecoder();
    let texte = '';
    for (const morceau of morceaux) texte += decodeur.decode(morceau, {stream: true});
    return texte + decodeur.decode();
  }

  // The status line says what the program wrote since it last waited for the user. The largest
  // table is 2.6 MB: the last 3 MiB written hold the last table whole.
  function decrireLEcran(session) {
    let debut = session.sortie.length;
    for (let taille = 0; debut > session.vuJusquA && taille < 3 << 20;) {
      taille += session.sortie[--debut].length;
    }
    const description = Texte.description(texteDe(session.sortie.slice(debut)));
    session.vuJusquA = session.sortie.length;
    if (description !== null) annoncer(description);
  }

  // The lines sent and not read yet, under the field, once a frame.
  function montrerLAttente(session) {
    session.attente = false;
    if (session !== courante()) return;
    const liste = $('en-attente');
    const lignes = session.saisie.enAttente(LIGNES_MONTREES);
    const autres = session.saisie.nombreEnAttente() - lignes.length;
    liste.textContent = '';
    for (const ligne of lignes) {
      const element = document.createElement('li');
      element.textContent = ligne;
      liste.appendChild(element);
    }
    if (autres > 0 && lignes.length === LIGNES_MONTREES) {
      const element = document.createElement('li');
      element.textContent = `et ${autres} de plus`;
      liste.appendChild(element);
    }
    liste.hidden = lignes.length === 0;
  }

  // The field, on the line of the prompt, is brought into view once the program waits.
  function apresLaSortie() {
    requestAnimationFrame(() => $('ligne').scrollIntoView({block: 'nearest'}));
  }

  // ---- The field.

  const courante = () => sessions.courante();

  // What is sent, in order, handed to the session's input TRANCHE at a time: a paste of
  // thousands of lines a slice per task, so that the page keeps drawing and answering, and what
  // is sent meanwhile after it. Each, {ligne, fin}, a line or a Ctrl-D.
  const TRANCHE = 2000;
  let envois = [];
  let transmis = 0;
  let enCours = false;  // a slice is to come
  function envoyer(nouveaux) {
    for (const envoi of nouveaux) envois.push(envoi);
    if (!enCours) transmettre();
  }

  function transmettre() {
    enCours = true;
    const bout = Math.min(envois.length, transmis + TRANCHE);
    for (; transmis < bout; ++transmis) {
      const {ligne, fin} = envois[transmis];
      if (fin) finirMaintenant(ligne); else entrerMaintenant(ligne);
    }
    if (transmis < envois.length) return void setTimeout(transmettre, 0);
    envois = [];
    transmis = 0;
    enCours = false;
  }

  const entrer = (lignes) => envoyer(lignes.map((ligne) => ({ligne, fin: false})));

  // A line sent: to the session's program; on the end screen, a new session; while one is
  // being replaced, to the next.
  function entrerMaintenant(ligne) {
    historique.ajouter(ligne);
    const session = courante();
    if (session !== null && session.active) return session.saisie.entrer(ligne);
    if (session === null || ligne !== '') attendus.push(ligne);
    if (session !== null) recommencer();
  }

  function envoyerLeChamp() {
    const ligne = champ.value;
    champ.value = '';
    entrer([ligne]);
  }

  // Text with line ends, pasted or put in by a touch keyboard, typed as a line each: what comes
  // before the first joins what the field holds before the caret, what comes after the last
  // stays in the field with what it held after the caret.
  function saisirDesLignes(texte) {
    const lignes = texte.split(/\r\n|\r|\n/);
    const avantLeCurseur = champ.value.slice(0, champ.selectionStart);
    const apresLeCurseur = champ.value.slice(champ.selectionEnd);
    const derniere = lignes.pop();
    lignes[0] = avantLeCurseur + lignes[0];
    entrer(lignes);
    champ.value = derniere + apresLeCurseur;
    champ.setSelectionRange(derniere.length, derniere.length);
  }

  const aUneFinDeLigne = (texte) => typeof texte === 'string' && /[\r\n]/.test(texte);

  // Ctrl-D and Ctrl-U, the console's keys; Up and Down, the lines sent before. Every other key,
  // and these with any other modifier, is the browser's.
  function touche(evenement) {
    if (evenement.isComposing || evenement.altKey || evenement.metaKey) return;
    const controle = evenement.ctrlKey && !evenement.shiftKey;
    const lettre = evenement.key.toLowerCase();
    let rappel;
    if (controle && lettre === 'd') {
      finir();
    } else if (controle && lettre === 'u') {
      champ.value = '';
    } else if (!evenement.ctrlKey && !evenement.shiftKey && evenement.key === 'ArrowUp') {
      rappel = historique.precedente(champ.value);
    } else if (!evenement.ctrlKey && !evenement.shiftKey && evenement.key === 'ArrowDown') {
      rappel = historique.suivante();
    } else {
      return;
    }
    evenement.preventDefault();
    if (typeof rappel === 'string') champ.value = rappel;
  }

  // Ctrl-D: the line typed so far, or the end of input on an empty line.
  function finir() {
    const session = courante();
    if (session === null || !session.active) return;
    envoyer([{ligne: champ.value, fin: true}]);
    champ.value = '';
  }

  function finirMaintenant(ligne) {
    const session = courante();
    if (session !== null && session.active) session.saisie.finir(ligne);
  }

  champ.addEventListener('keydown', touche);
  $('ligne').addEventListener('submit', (evenement) => {
    evenement.preventDefault();
    envoyerLeChamp();
  });
  champ.addEventListener('paste', (evenement) => {
    const texte = evenement.clipboardData?.getData('text/plain');
    if (!aUneFinDeLigne(texte)) return;
    evenement.preventDefault();
    saisirDesLignes(texte);
  });
  // Text that a keyboard or dictation puts in with its line end, which a field would drop.
  champ.addEventListener('beforeinput', (evenement) => {
    if (!evenement.cancelable || !aUneFinDeLigne(evenement.data)) return;
    evenement.preventDefault();
    saisirDesLignes(evenement.data);
  });
  // On the end screen, a letter typed starts a new session, and is the first of its line.
  champ.addEventListener('input', () => {
    const session = courante();
    if (session !== null && !session.active && champ.value !== '') recommencer();
  });

  // ---- The controls and the status line.

  function annoncer(message) {
    const etat = $('etat');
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

  const sortieDe = (session) => (session === null ? '' : texteDe(session.sortie));

  // The table on the screen, if there is one, named by its size once copied.
  function copierLaTable() {
    const table = Texte.derniereTable(Texte.ecranDe(sortieDe(courante())));
    if (table === null) return annoncer('Aucune table a l\'ecran a copier');
    copier(table, `${Texte.nomDe(table)} copiee`);
  }

  // What the program wrote since the session began, the clearings left out.
  function enregistrer() {
    const lien = document.createElement('a');
    const texte = Texte.sansEffacement(sortieDe(courante()));
    lien.href = URL.createObjectURL(new Blob([texte], {type: 'text/plain'}));
    lien.download = 'evalbool-session.txt';
    lien.click();
    setTimeout(() => URL.revokeObjectURL(lien.href), 60000);
    annoncer('Session enregistree dans evalbool-session.txt');
  }

  // Enter and the end of input, for keyboards that have neither; the focus stays in the field,
  // so that a touch keyboard stays up.
  function boutonDeSaisie(id, action) {
    const bouton = $(id);
    bouton.addEventListener('mousedown', (evenement) => evenement.preventDefault());
    bouton.addEventListener('click', () => {
      action();
      champ.focus();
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

  boutonDeSaisie('entree', envoyerLeChamp);
  boutonDeSaisie('fin', finir);
  $('copier').addEventListener('click', copierLaTable);
  $('enregistrer').addEventListener('click', enregistrer);
  // A link to another expression of the same page starts again on it; link changes less than
  // 50 ms apart start one session, on the last of them.
  let lienEnAttente = null;
  window.addEventListener('hashchange', () => {
    clearTimeout(lienEnAttente);
    lienEnAttente = setTimeout(() => {
      avecLeLien = true;
      recommencer();
    }, 50);
  });
  // The lines sent before this script ran go to the first session.
  attendus = avant.prendre();
  horsLigne();
  recommencer();
})();
