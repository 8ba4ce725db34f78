// The console's text in the page: what the program wrote and the lines read, as a console shows
// them, kept whole until the screen is cleared. Complete lines go into blocks of LIGNES_PAR_BLOC
// lines, each a pre of one text node, whose layout the browser skips while it is off the screen
// (a full block is content-visibility: auto, page.css): the largest table's 65,540 lines are 66
// nodes, laid out a screen at a time. The line being written is the text of the prompt's label,
// in front of the field. What the page holds when it is made, the first screen that the site's
// HTML carries, is taken as written. The clearing sequence empties it all, but for a clearing
// that draws again what the screen shows, which leaves it as it is. What is written reaches the
// page at the next frame, or when montrer() is called: a long paste writes thousands of screens
// between two frames, of which only the last is shown. CreerTranscription(blocs, invite, image)
// is the one name this script defines: blocs the element that holds the blocks, invite the
// label, image(rappel) runs rappel at the page's next frame. The clearing is Texte's (texte.js,
// loaded before).
'use strict';

/* exported CreerTranscription */
function CreerTranscription(blocs, invite, image) {
  const LIGNES_PAR_BLOC = 1000;
  let texteDuBloc = blocs.lastElementChild?.firstChild ?? null;  // of the block being filled
  let lignesDuBloc = texteDuBloc === null ? 0 : texteDuBloc.data.split('\n').length - 1;
  let ligne = invite.textContent;  // the line being written
  let nouveau = '';                // written since the page was last brought up to date
  let efface = false;              // and the screen cleared before it
  let prevu = false;               // a frame is asked for
  let change = false;              // the screen changed since aChange() was last called

  function nouveauBloc() {
    if (texteDuBloc !== null) texteDuBloc.parentNode.classList.add('plein');
    const bloc = document.createElement('pre');
    bloc.className = 'bloc';
    texteDuBloc = document.createTextNode('');
    bloc.appendChild(texteDuBloc);
    blocs.appendChild(bloc);
    lignesDuBloc = 0;
  }

  // Appends complete lines, the last ending with a line end, block by block.
  function ajouterDesLignes(texte) {
    for (let debut = 0; debut < texte.length;) {
      if (texteDuBloc === null || lignesDuBloc === LIGNES_PAR_BLOC) nouveauBloc();
      let fin = debut;
      while (lignesDuBloc < LIGNES_PAR_BLOC && fin < texte.length) {
        fin = texte.indexOf('\n', fin) + 1;
        ++lignesDuBloc;
      }
      texteDuBloc.appendData(texte.slice(debut, fin));
      debut = fin;
    }
  }

  // The screen emptied, unless what follows the clearing begins with what it shows: then only
  // the rest is new. True when it was emptied.
  function effacer() {
    efface = false;
    const montre = blocs.textContent + ligne;
    if (nouveau.startsWith(montre)) {
      nouveau = nouveau.slice(montre.length);
      return false;
    }
    blocs.textContent = '';
    texteDuBloc = null;
    lignesDuBloc = 0;
    ligne = '';
    return true;
  }

  // What was written since the last time, on the page.
  function montrer() {
    prevu = false;
    const vide = efface && effacer();
    change = change || vide || nouveau !== '';
    const saut = nouveau.lastIndexOf('\n');
    if (saut < 0) {
      ligne += nouveau;
    } else {
      ajouterDesLignes(ligne + nouveau.slice(0, saut + 1));
      ligne = nouveau.slice(saut + 1);
    }
    nouveau = '';
    if (invite.textContent !== ligne) invite.textContent = ligne;
  }

  // Whether the screen has changed since the last call.
  function aChange() {
    const vu = change;
    change = false;
    return vu;
  }

  // Text as the program or the echo writes it: lines, and clearings of the screen, which drop
  // what was written before them. A clearing is written whole, in one write.
  function ecrire(texte) {
    const ecran = Texte.ecranDe(texte);
    if (ecran.length < texte.length) {  // a clearing in it
      change = change || nouveau !== '';  // what it drops was written: the screen changed
      efface = true;
      nouveau = ecran;
    } else {
      nouveau += texte;
    }
    if (!prevu) {
      prevu = true;
      image(montrer);
    }
  }

  return {ecrire, montrer, aChange};
}
