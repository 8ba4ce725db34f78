// What the page reads from text, without a page: a link's bytes and the link of a table, the
// last table of a screen for a copy; what it notes of a screen as it is written, and what the
// status line then says of it. Texte is the one name this script defines, an object of
// functions that touch nothing but what they are given.
'use strict';

const Texte = (function () {
  const EFFACEMENT = '\x1b[H\x1b[2J';  // what the program writes to clear the screen
  const INVITE = 'Entrer l\'expression a evaluer : ';
  const TITRE = 'Table de verite :\n';
  const REFUS = 'Expression incorrecte';
  const RECOMMENCER = 'Entree ou une lettre pour recommencer';
  const encodeur = new TextEncoder();

  // The bytes of a link's expression, as the native program would read them from a file: each
  // %-escape is its byte, whatever it is (a zero byte, a byte that is no UTF-8), a '%' that
  // starts none stands as it is, and every other character is its UTF-8.
  function octetsDuLien(fragment) {
    const octets = [];
    for (let i = 0; i < fragment.length; ++i) {
      if (fragment[i] === '%' && /^[0-9a-fA-F]{2}$/.test(fragment.slice(i + 1, i + 3))) {
        octets.push(parseInt(fragment.slice(i + 1, i + 3), 16));
        i += 2;
      } else {
        const caractere = String.fromCodePoint(fragment.codePointAt(i));
        octets.push(...encodeur.encode(caractere));
        i += caractere.length - 1;
      }
    }
    return Uint8Array.from(octets);
  }

  // What was shown, the clearings of the screen left out.
  const sansEffacement = (texte) => texte.split(EFFACEMENT).join('');

  // What was shown since the screen was last cleared: what the screen shows.
  function ecranDe(texte) {
    const effacement = texte.lastIndexOf(EFFACEMENT);
    return effacement < 0 ? texte : texte.slice(effacement + EFFACEMENT.length);
  }

  // The frame and rows of the last whole table of the text, from its top border to its bottom
  // one; null when there is none.
  function derniereTable(texte) {
    const titre = texte.lastIndexOf(TITRE);
    if (titre < 0) return null;
    const debut = titre + TITRE.length;
    const bas = texte.indexOf('\n -', debut);
    const fin = bas < 0 ? -1 : texte.indexOf('\n', bas + 1);
    return fin < 0 ? null : texte.slice(debut, fin + 1);
  }

  // The link that opens the page on that expression: its text with %-escapes where a link
  // needs them, read back by octetsDuLien.
  const lienDe = (expression) => `#${encodeURIComponent(expression)}`;

  const pluriel = (n, mot) => `${n} ${mot}${n > 1 ? 's' : ''}`;

  // The program's end, as the screen's last line and the status line say it: its status, the
  // lines sent that it never read, and how to start again.
  function finDe(statut, nonLues) {
    const lues = nonLues > 0 ? `, ${pluriel(nonLues, 'ligne')} non lue${nonLues > 1 ? 's' : ''}` :
                               '';
    return `Programme termine, code de sortie ${statut}${lues} : ${RECOMMENCER}`;
  }

  // What a screen shows, noted line by line as it is written, never read back from its text:
  // the line being written; the first word read behind the last prompt (undefined before any
  // prompt, null while none is read); the table being written (its variables, null until its
  // top border) and the last whole one, with its expression; whether an expression was refused.
  const ecranNeuf = () => ({ligne: '', mot: undefined, enCours: null, table: null, refus: false});

  const premierMot = (texte) => texte.trim().split(/\s+/)[0] || null;

  // A line of the table being written: its top border gives its size, the next border ends it.
  function noterUneLigneDeTable(ecran, ligne) {
    const table = ecran.enCours;
    if (table.variables === null) {
      table.variables = (ligne.length - 5) / 2;
    } else if (ligne.startsWith(' -')) {
      ecran.table = {variables: table.variables, expression: ecran.mot ?? null};
      ecran.enCours = null;
    }
  }

  function noterUneLigne(ecran, ligne) {
    if (ecran.enCours !== null) {
      noterUneLigneDeTable(ecran, ligne);
    } else if (ligne === TITRE.slice(0, -1)) {
      ecran.enCours = {variables: null};
    } else if (ligne.startsWith(INVITE)) {
      ecran.mot = premierMot(ligne.slice(INVITE.length));
    } else if (ecran.mot === null) {
      ecran.mot = premierMot(ligne);
    } else if (ligne === REFUS) {
      ecran.refus = true;
    }
  }

  // Text written on the screen noted in ecran, as ecranNeuf() made it: a clearing, written whole
  // in one write, starts it anew.
  function noter(ecran, texte) {
    const apres = ecranDe(texte);
    if (apres.length < texte.length) Object.assign(ecran, ecranNeuf());
    const lignes = (ecran.ligne + apres).split('\n');
    ecran.ligne = lignes.pop();
    for (const ligne of lignes) noterUneLigne(ecran, ligne);
  }

  // A table by its size, as the status line and the copy's message name it.
  const nomDe = (variables) => `Table de verite de ${pluriel(variables, 'variable')}`;

  // What the status line says of a screen noted, as a screen reader speaks it and the user reads
  // the rows one by one: its last table by its size, else a refused expression; then what the
  // field asks (the screen's last line, the question after them or the prompt on a new screen,
  // without the blank and colon that end it), or the program's end (fin, the screen's end line,
  // or null). A screen that says nothing yet is the prompt's.
  function description(ecran, fin = null) {
    const parties = [];
    if (ecran.table !== null) {
      const {variables} = ecran.table;
      parties.push(`${nomDe(variables)} : ${pluriel(2 ** variables, 'ligne')}`);
    } else if (ecran.refus) {
      parties.push(REFUS);
    }
    const demande = fin === null ? ecran.ligne.trim().replace(/ :$/, '') : fin;
    if (demande !== '') parties.push(demande);
    if (parties.length === 0) parties.push(INVITE.slice(0, -3));
    return parties.join('. ');
  }

  // The expression of the screen's last whole table, or null.
  const expressionDe = (ecran) => ecran.table?.expression ?? null;

  // The program's own texts that the page reads, as the program writes them.
  const DU_PROGRAMME = {EFFACEMENT, INVITE, TITRE, REFUS};

  return {EFFACEMENT, DU_PROGRAMME, octetsDuLien, sansEffacement, ecranDe, derniereTable, lienDe,
          nomDe, finDe, ecranNeuf, noter, description, expressionDe};
})();

// Under node, for the tests.
if (typeof module === 'object') module.exports = {Texte};
