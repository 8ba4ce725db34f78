// The field on the prompt's line, as a console's keyboard: Enter sends the line (the form's
// submission, which a touch keyboard's action key makes too), Ctrl-D hands over the line or ends
// the input, Ctrl-U empties the field, Up and Down recall the lines sent before; text that comes
// with its line ends (a paste, a touch keyboard, dictation) is sent a line at a time, as a
// field would drop the line ends. Every other key is the browser's. The site's build puts this
// script inside index.html, behind the field: the field works from the page's first frame. What
// is sent waits, shown under the field, until page.js hands over the sessions (sessions.js) and
// the lines recalled (saisie.js) with brancher; it then goes to the sessions in order, TRANCHE at
// a time: a paste of thousands of lines a slice per task, so that the page keeps drawing and
// answering, and what is sent meanwhile after it. CreerChamp(champ, formulaire, liste, avant) is
// the one name this script defines (liste the list of the lines waiting, which it shows until
// page.js does; avant the page's first script, whose lines sent by Enter before this one ran
// it sends first, and whose words say the lines waiting); it gives
// brancher, the actions of the page's buttons Entree and Fin de l'entree, and the lines still to
// be handed over: their number, and giving them up.
'use strict';

/* exported CreerChamp */
function CreerChamp(champ, formulaire, liste, avant) {
  const TRANCHE = 2000;
  let sessions = null;    // and historique, once page.js has handed them over
  let historique = null;
  let envois = [];        // each {ligne, fin}: a line, or a Ctrl-D behind what the field held
  let transmis = 0;
  let enCours = false;    // a slice is to come

  // A send that is a line, which waits shown: a Ctrl-D on an empty field is none.
  const estUneLigne = ({ligne, fin}) => !fin || ligne !== '';

  function envoyer(nouveaux) {
    for (const envoi of nouveaux) envois.push(envoi);
    if (sessions === null) return montrerEnAttente();
    if (!enCours) transmettre();
  }

  // What was sent before the sessions are there, as waiting; the status line, below the
  // field's script, once the page has it.
  function montrerEnAttente() {
    liste.textContent = '';
    for (const envoi of envois.filter(estUneLigne)) {
      liste.appendChild(document.createElement('li')).textContent = envoi.ligne;
    }
    liste.hidden = liste.childElementCount === 0;
    const etat = document.getElementById('etat');
    if (etat !== null) etat.textContent = avant.attente(liste.childElementCount);
  }

  function transmettre() {
    enCours = true;
    const bout = Math.min(envois.length, transmis + TRANCHE);
    for (; transmis < bout; ++transmis) {
      const {ligne, fin} = envois[transmis];
      if (fin) {
        sessions.finir(ligne);
      } else {
        historique.ajouter(ligne);
        sessions.entrer(ligne);
      }
    }
    if (transmis < envois.length) return void setTimeout(transmettre, 0);
    envois = [];
    transmis = 0;
    enCours = false;
  }

  // How many of the lines sent are still to be handed to the sessions: a long paste's later
  // slices.
  function aTransmettre() {
    let n = 0;
    for (let k = transmis; k < envois.length; ++k) n += estUneLigne(envois[k]) ? 1 : 0;
    return n;
  }

  // What is still to be handed over, given up, since the program it was sent to has ended: how
  // many lines it held.
  function abandonner() {
    const lignes = aTransmettre();
    envois.length = transmis;
    return lignes;
  }

  // The sessions and the lines recalled: what was sent before goes to them now.
  function brancher(lesSessions, lHistorique) {
    sessions = lesSessions;
    historique = lHistorique;
    if (envois.length > 0) transmettre();
  }

  const entrer = (lignes) => envoyer(lignes.map((ligne) => ({ligne, fin: false})));

  function envoyerLeChamp() {
    const ligne = champ.value;
    champ.value = '';
    entrer([ligne]);
  }

  // Ctrl-D: the line typed so far, or the end of input on an empty line; nothing on the end
  // screen.
  function finir() {
    if (sessions !== null && sessions.courante()?.etat !== EN_COURS) return;
    envoyer([{ligne: champ.value, fin: true}]);
    champ.value = '';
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
  const envoyees = avant.envoyees.splice(0);
  if (envoyees.length > 0) entrer(envoyees);
  document.addEventListener('DOMContentLoaded', () => {
    if (sessions === null && envois.length > 0) montrerEnAttente();
  });
  return {brancher, entrer: envoyerLeChamp, finir, aTransmettre, abandonner};
}
