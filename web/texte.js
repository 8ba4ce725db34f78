// What the page reads from text, without a page: a link's bytes and the link of a table, the
// last table of a screen, what the status line says of the screen. Texte is the one name this
// script defines, an object of pure functions.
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

  // The expression of the last whole table of a screen: the word typed behind the prompt, the
  // first one after it (the program reads no other); null when the screen holds no table.
  function expressionDe(ecran) {
    const titre = ecran.lastIndexOf(TITRE);
    const invite = ecran.lastIndexOf(INVITE, titre);
    if (derniereTable(ecran) === null || invite < 0) return null;
    return ecran.slice(invite + INVITE.length, titre).trim().split(/\s+/)[0] || null;
  }

  // The link that opens the page on that expression: its text with %-escapes where a link
  // needs them, read back by octetsDuLien.
  const lienDe = (expression) => `#${encodeURIComponent(expression)}`;

  const variablesDe = (table) => (table.indexOf('\n') - 5) / 2;
  const pluriel = (n, mot) => `${n} ${mot}${n > 1 ? 's' : ''}`;

  // A table by its size, as the status line and the copy's message name it.
  const nomDe = (table) => `Table de verite de ${pluriel(variablesDe(table), 'variable')}`;
  const lignesDe = (table) => pluriel(2 ** variablesDe(table), 'ligne');

  // The program's end, as the screen's last line and the status line say it: its status, the
  // lines sent that it never read, and how to start again.
  function finDe(statut, nonLues) {
    const lues = nonLues > 0 ? `, ${pluriel(nonLues, 'ligne')} non lue${nonLues > 1 ? 's' : ''}` :
                               '';
    return `Programme termine, code de sortie ${statut}${lues} : ${RECOMMENCER}`;
  }

  // What the field asks, as its label says it: the screen's last line, without the blank and
  // colon that end the prompt; empty when that line says nothing.
  const demandeDe = (ecran) => ecran.slice(ecran.lastIndexOf('\n') + 1).trim().replace(/ :$/, '');

  // What the status line says of a screen, as a screen reader speaks it and the user reads the
  // rows one by one: its last table by its size, else a refused expression; then what the field
  // asks (the question after them, the prompt on a new screen), or the program's end (fin, the
  // screen's end line, or null). A screen that says nothing yet is the prompt's.
  function description(ecran, fin = null) {
    const parties = [];
    const table = derniereTable(ecran);
    if (table !== null) {
      parties.push(`${nomDe(table)} : ${lignesDe(table)}`);
    } else if (ecran.includes(REFUS)) {
      parties.push(REFUS);
    }
    const demande = fin === null ? demandeDe(ecran) : fin;
    if (demande !== '') parties.push(demande);
    if (parties.length === 0) parties.push(INVITE.slice(0, -3));
    return parties.join('. ');
  }

  // Lines sent that wait for the program to read them, as the status line says them.
  const attente = (nombre) => `${pluriel(nombre, 'ligne')} en attente`;

  // The program's own texts that the page reads, as the program writes them.
  const DU_PROGRAMME = {EFFACEMENT, INVITE, TITRE, REFUS};

  return {EFFACEMENT, DU_PROGRAMME, octetsDuLien, sansEffacement, ecranDe, derniereTable,
          expressionDe, lienDe, nomDe, finDe, description, attente};
})();

// Under node, for the tests.
if (typeof module === 'object') module.exports = {Texte};
