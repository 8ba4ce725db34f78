// The page of evalbool: the program runs over the page's own elements, one session after another
// (sessions.js), each on a new instance of the WebAssembly compiled once. What it writes and the
// lines it reads are the transcript (transcription.js); the line is typed in a native field on the
// prompt's line (champ.js, inside index.html, which hands its sends to the sessions once this
// script has made them) and read from the one queue of what is sent (file.js, made by the page's
// second script); the lines sent are recalled by Up and Down (historique.js); the controls under it
// send Enter and the end of input, copy the last table and save the session; the status line says
// what the screen shows whenever it changes, and the address names the table on it, both from what
// the session noted of its screen as it was written (texte.js), never from its text. No framework.
// For the tests, window.evalboolStatut is the status of the last session that ended and
// window.evalboolSessions the number of sessions whose main ran.
'use strict';

(function () {
  const avant = window.evalboolAvant;  // the page's first script, which says a failed download
  if (avant.echoue()) return;          // as it has already
  const DUREE_AVANT_PAUSE = 40;  // ms the program runs before the page lets a frame be drawn
  // ms from the program's wait to the status that says its screen: a screen reader drops what
  // it has queued to say when it takes a key, a moment after the page has; in Orca 48 a status
  // written in the frame after Enter (a table written at once) was never said.
  const DELAI_DE_L_ETAT = 200;
  const $ = (id) => document.getElementById(id);
  const horloge = avant.horloge;       // the page's time, tasks and frames
  const transcription = CreerTranscription($('transcription'), $('invite'), horloge.image);
  const historique = CreerHistorique(stockage(), horloge.tache);
  const file = avant.file;             // what the user sends, from the first key on
  const sessions = CreerSessions(file, lancer, transcription.ecrire);
  const champ = window.evalboolChamp;  // the field's, from the page's first frame
  window.evalboolSessions = 0;

  // The browser's storage for the lines sent, where it lets the page have one.
  function stockage() {
    try {
      return window.localStorage;
    } catch (erreur) {
      return null;
    }
  }

  // A new session on the page's address, when the page opens or a link changes it: the link's
  // expression first, when it holds one. A session started from the end screen, by sessions.js,
  // types none.
  function recommencerSurLeLien() {
    const lien = location.hash.length > 1 ? Texte.octetsDuLien(location.hash.slice(1)) : null;
    sessions.recommencer(lien);
  }

  // ---- The program, its input and its output.

  // The program compiled once, awaited before emscripten's instantiation, which would wait for
  // it forever when the browser or a policy refuses it, or its file arrived broken.
  function programme() {
    const compile = globalThis.evalboolProgramme;
    if (!compile) return Promise.reject(new Error('le WebAssembly du programme manque'));
    return compile;
  }

  // The program's module for a session, on the session's input and screen, instantiated on the
  // module compiled once; it fails when the browser refuses the instance, which emscripten
  // alone would wait for forever.
  function moduleDe(session, temps) {
    const decodeur = new TextDecoder();
    return new Promise((rendre, refuser) => EvalboolModule({
      evalboolLire: (descripteur, taille) => lire(session, temps, taille),
      evalboolEcrire: (descripteur, octets) => {
        sessions.ecrire(session, decodeur.decode(octets, {stream: true}));
        return octets.length;
      },
      evalboolTerminal: () => true,
      instantiateWasm: (importations, recevoir) =>
        globalThis.evalboolInstancier(importations, recevoir, refuser),
    }).then(rendre, refuser));
  }

  // The program of a session, until its main returns.
  async function lancer(session) {
    const temps = {pause: horloge.maintenant()};
    try {
      await programme();
      const module = await moduleDe(session, temps);
      if (session.etat === REMPLACEE) return;
      ++window.evalboolSessions;
      temps.pause = horloge.maintenant();  // the program runs from now on
      terminer(session, await module.ccall('main', 'number', [], [], {async: true}));
    } catch (erreur) {
      if (session.etat !== REMPLACEE) echec(erreur);
    }
  }

  // A replaced session reads the end of its input. Before a read, the page lets a frame be
  // drawn when the program has run long since it last waited, for a frame or for the user: a
  // paste of any size keeps the page answering, and one of a few lines is read at once. A read
  // that waits for the user shows the screen first, and says it DELAI_DE_L_ETAT later if the
  // program still waits on that screen then: the prompt is not said while lines still wait, nor
  // a screen that another has followed.
  async function lire(session, temps, taille) {
    if (session.etat === REMPLACEE) return new Uint8Array(0);
    if (horloge.maintenant() - temps.pause > DUREE_AVANT_PAUSE) {
      await new Promise((repris) => horloge.tache(repris));
      temps.pause = horloge.maintenant();
    }
    if (!session.saisie.rienALire()) return session.saisie.lire(taille);
    transcription.montrer();
    montrerLaListe();
    if (transcription.aChange()) {
      nommerLaTable(session.ecran);
      const description = Texte.description(session.ecran);
      const ecrits = session.journal.length;
      horloge.tache(() => {
        const meme = session.journal.length === ecrits && session.etat === EN_COURS;
        if (meme && session.saisie.rienALire()) annoncer(description);
      }, DELAI_DE_L_ETAT);
    }
    apresLaSortie();
    const lus = await session.saisie.lire(taille);
    temps.pause = horloge.maintenant();  // the program runs again from now on
    return lus;
  }

  // The program has ended: its end line, what it did not read (given up: a new session gets
  // none of it), and how to start again.
  function terminer(session, statut) {
    if (!sessions.terminer(session)) return;
    window.evalboolStatut = statut;
    const fin = Texte.finDe(statut, session.nonLues);
    sessions.ecrire(session, `\n[${fin}]`);
    transcription.montrer();
    montrerLaListe();
    transcription.aChange();
    annoncer(Texte.description(session.ecran, fin));
    apresLaSortie();
  }

  // The program could not be started, said in one line from what is there: a script of the
  // program missing or broken (one that could not be downloaded, or arrived cut, the page's
  // first script says, when the browser tells it), then a reload may do; or WebAssembly missing
  // or refused by the browser or a policy.
  function echec(erreur) {
    console.warn(`evalbool : ${erreur}`);
    const fichier = fichierEnFaute(erreur);
    avant.signaler(fichier === null ?
        'Le navigateur refuse WebAssembly, dont le programme a besoin : il ne peut pas demarrer' :
        avant.message(fichier));
  }

  // The script of the program that is missing or arrived broken, or null when it is the
  // browser that lacks or refuses WebAssembly.
  function fichierEnFaute(erreur) {
    if (typeof WebAssembly !== 'object') return null;
    if (typeof EvalboolModule !== 'function') return 'evalbool.js';
    if (!globalThis.evalboolProgramme || erreur?.name === 'FichierAbime') return 'evalbool-wasm.js';
    return null;
  }

  // What the session's screen shows, as text: what was shown since it was last cleared.
  function texteDeLEcran(session) {
    const journal = session.journal;
    let debut = journal.length;
    while (debut > 0 && !journal[--debut].includes(Texte.EFFACEMENT)) {
      // back to the last clearing
    }
    return Texte.ecranDe(journal.slice(debut).join(''));
  }

  // The field, on the line of the prompt, is brought into view once the program waits.
  function apresLaSortie() {
    horloge.image(() => $('ligne').scrollIntoView({block: 'nearest'}));
  }

  // ---- The lines waiting to be read, under the field, once a frame and when the program waits
  // or ends.

  let listePrevue = false;  // a frame is asked for
  let montree = null;       // the session whose lines the list shows
  let lignesMontrees = 0;   // and how many

  function prevoirLaListe() {
    if (listePrevue) return;
    listePrevue = true;
    horloge.image(montrerLaListe);
  }

  // The current session's, none while one is being replaced. Lines newly waiting are said: the
  // program is busy, and will read them in turn.
  function montrerLaListe() {
    listePrevue = false;
    const session = sessions.courante();
    if (session !== montree) lignesMontrees = 0;
    montree = session;
    const nombre = champ.montrerLaListe(session === null ? null : session.saisie);
    if (nombre > lignesMontrees) annoncer(avant.attente(nombre));
    lignesMontrees = nombre;
  }

  // ---- The status line, the address and the controls.

  // The same message again is said again: a screen reader speaks a change of the text, and a
  // non-breaking space at its end, which shows nothing, makes one.
  function annoncer(message) {
    const etat = $('etat');
    etat.textContent = etat.textContent === message ? `${message}\u00a0` : message;
  }

  // After a table, the address holds its expression, without a new entry in the history:
  // copied, it opens the page on the same table.
  function nommerLaTable(ecran) {
    const expression = Texte.expressionDe(ecran);
    if (expression === null) return;
    const lien = Texte.lienDe(expression);
    if (location.hash !== lien) history.replaceState(history.state, '', lien);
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
    const session = sessions.courante();
    const table = session?.ecran.table ?? null;
    if (table === null) return annoncer('Aucune table a l\'ecran a copier');
    copier(Texte.derniereTable(texteDeLEcran(session)), `${Texte.nomDe(table.variables)} copiee`);
  }

  // The session as the screen showed it, each line typed behind its prompt, the clearings left
  // out.
  function enregistrer() {
    const lien = document.createElement('a');
    const texte = Texte.sansEffacement(sessions.courante()?.journal.join('') ?? '');
    lien.href = URL.createObjectURL(new Blob([texte], {type: 'text/plain'}));
    lien.download = 'evalbool-session.txt';
    lien.click();
    horloge.tache(() => URL.revokeObjectURL(lien.href), 60000);
    annoncer('Session enregistree dans evalbool-session.txt');
  }

  // Enter and the end of input, for keyboards that have neither; the focus stays in the field,
  // so that a touch keyboard stays up.
  function boutonDeSaisie(id, action) {
    const bouton = $(id);
    bouton.addEventListener('mousedown', (evenement) => evenement.preventDefault());
    bouton.addEventListener('click', () => {
      action();
      $('saisie').focus();
    });
  }

  // After the first screen: the icon, and offline once visited, over http(s) only (a page from
  // file:// has no worker nor manifest).
  function apresLePremierEcran() {
    const lier = (rel, href) => document.head.appendChild(Object.assign(
        document.createElement('link'), {rel, href}));
    lier('icon', 'icone-192.png');
    if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
    lier('manifest', 'manifest.webmanifest');
    navigator.serviceWorker.register('hors_ligne.js').catch(() => {});
  }

  // The lines sent are kept when the page goes away before the task that writes them.
  window.addEventListener('pagehide', historique.garderMaintenant);
  boutonDeSaisie('entree', champ.entrer);
  boutonDeSaisie('fin', champ.finir);
  $('copier').addEventListener('click', copierLaTable);
  $('enregistrer').addEventListener('click', enregistrer);
  // A link to another expression of the same page starts again on it; link changes less than
  // 50 ms apart start one session, on the last of them.
  let lienEnAttente = null;
  window.addEventListener('hashchange', () => {
    horloge.annuler(lienEnAttente);
    lienEnAttente = horloge.tache(recommencerSurLeLien, 50);
  });
  // The lines sent before this script ran go to the first session.
  recommencerSurLeLien();
  file.quandChange(prevoirLaListe);
  champ.brancher(sessions, historique);
  horloge.image(() => horloge.tache(apresLePremierEcran));
})();
