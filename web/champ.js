// The field on the prompt's line, as a console's keyboard: Enter sends the line (the form's
// submission, which a touch keyboard's action key makes too), Ctrl-D hands over the line or ends
// the input, Ctrl-U empties the field, Up and Down recall the lines sent before; text that comes
// with its line ends (a paste, a touch keyboard, dictation) is sent a line at a time, as a
// field would drop the line ends. Every other key is the browser's. The site's build puts this
// script inside index.html, behind the field: the field works from the page's first frame. What
// is sent goes into the queue (file.js, which the page's second script made), shown under the
// field as waiting until page.js hands over the sessions (sessions.js), which decide from then
// on which session it goes to, and the lines recalled (historique.js), with brancher.
// CreerChamp(champ, formulaire, liste, avant) is the one name this script defines: liste the
// list of the lines waiting, which it shows until page.js does; avant what the page's two first
// scripts hand over: the queue, and the words that say the lines waiting. It gives brancher,
// the actions of the page's buttons Entree and Fin de l'entree, and the drawing of the list.
'use strict';

/* exported CreerChamp */
function CreerChamp(champ, formulaire, liste, avant) {
  const LIGNES_MONTREES = 50;  // of the lines waiting, those shown
  const file = avant.file;
  let sessions = null;         // and historique, once page.js has handed them over
  let historique = null;
  const tapees = avant.tapees; // the lines sent before the sessions, for historique

  // The lines waiting for the session that will read them.
  const enAttente = () => file.saisie(file.courant(), () => {});

  // The lines that attente (a session's input, or null for none) has waiting, under the field:
  // the first LIGNES_MONTREES, then how many more. Their number.
  function montrerLaListe(attente) {
    const lignes = attente === null ? [] : attente.enAttente(LIGNES_MONTREES);
    const nombre = attente === null ? 0 : attente.nombreEnAttente();
    const ajouter = (texte) => {
      liste.appendChild(document.createElement('li')).textContent = texte;
    };
    liste.textContent = '';
    lignes.forEach(ajouter);
    if (nombre > lignes.length) ajouter(`et ${nombre - lignes.length} de plus`);
    liste.hidden = nombre === 0;
    return nombre;
  }

  // What was sent before the sessions are there, as waiting; the status line, below the
  // field's script, once the page has it.
  function montrerEnAttente() {
    const nombre = montrerLaListe(enAttente());
    const etat = document.getElementById('etat');
    if (etat !== null) etat.textContent = avant.attente(nombre);
  }

  function entrer(lignes) {
    for (const ligne of lignes) {
      if (sessions === null) {
        tapees.push(ligne);
        file.entrer(ligne);
      } else {
        historique.ajouter(ligne);
        sessions.entrer(ligne);
      }
    }
    if (sessions === null) montrerEnAttente();
  }

  // The sessions and the lines recalled: the lines sent before are recalled too.
  function brancher(lesSessions, lHistorique) {
    sessions = lesSessions;
    historique = lHistorique;
    for (const ligne of tapees.splice(0)) historique.ajouter(ligne);
  }

  function envoyerLeChamp() {
    const ligne = champ.value;
    champ.value = '';
    entrer([ligne]);
  }

  // Ctrl-D: the line typed so far, or the end of input on an empty line; nothing on the end
  // screen.
  function finir() {
    if (sessions !== null && sessions.courante()?.etat !== EN_COURS) return;
    const ligne = champ.value;
    champ.value = '';
    if (sessions !== null) return sessions.finir(ligne);
    file.finir(ligne);
    montrerEnAttente();
  }

  // Text with line ends typed as a line each: what comes before the first joins what the field
  // holds before the caret, what comes after the last stays in the field with what it held
  // after the caret.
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

  // Ctrl-D and Ctrl-U, the console's keys; Up and Down, the lines sent before. These with any
  // other modifier, and every other key, are the browser's.
  function touche(evenement) {
    if (evenement.isComposing || evenement.altKey || evenement.metaKey) return;
    const controle = evenement.ctrlKey && !evenement.shiftKey;
    const seule = !evenement.ctrlKey && !evenement.shiftKey;
    const lettre = evenement.key.toLowerCase();
    let rappel;
    if (controle && lettre === 'd') {
      finir();
    } else if (controle && lettre === 'u') {
      champ.value = '';
    } else if (seule && evenement.key === 'ArrowUp') {
      rappel = historique?.precedente(champ.value);
    } else if (seule && evenement.key === 'ArrowDown') {
      rappel = historique?.suivante();
    } else {
      return;
    }
    evenement.preventDefault();
    if (typeof rappel === 'string') champ.value = rappel;
  }

  champ.addEventListener('keydown', touche);
  formulaire.addEventListener('submit', (evenement) => {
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
    if (sessions === null || champ.value === '') return;
    if (sessions.courante()?.etat === TERMINEE) sessions.recommencer();
  });

  champ.placeholder = '';
  document.addEventListener('DOMContentLoaded', () => {
    if (sessions === null && enAttente().nombreEnAttente() > 0) montrerEnAttente();
  });
  return {brancher, entrer: envoyerLeChamp, finir, montrerLaListe};
}
