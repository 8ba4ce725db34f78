// What the page reads from text, without a page: a link's bytes, the last table of a screen,
// what the status line says of what the program wrote. Texte is the one name this script
// defines, an object of pure functions.
'use strict';

const Texte = (function () {
  const EFFACEMENT = '\x1b[H\x1b[2J';  // what the program writes to clear the screen
  const TITRE = 'Table de verite :\n';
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

  // What the screen shows of bytes read as typed: their text, without the control characters
  // a console would not show.
  function echoDe(octets) {
    // eslint-disable-next-line no-control-regex -- the control characters, left out
    return new TextDecoder().decode(octets).replace(/[\x00-\x1f\x7f]/g, '');
  }

  // What the program wrote, the clearings of the screen left out.
  const sansEffacement = (texte) => texte.split(EFFACEMENT).join('');

  // What the program wrote since it last cleared the screen: what the screen shows of it.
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

  const variablesDe = (table) => (table.indexOf('\n') - 5) / 2;
  const pluriel = (n, mot) => `${n} ${mot}${n > 1 ? 's' : ''}`;

  // A table by its size, as the status line and the copy's message name it.
  const nomDe = (table) => `Table de verite de ${pluriel(variablesDe(table), 'variable')}`;
  const lignesDe = (table) => pluriel(2 ** variablesDe(table), 'ligne');

  // What the status line says of what the program wrote since it last waited: its last table
  // by its size (a screen reader speaks the status line, and the user reads the rows one by
  // one), a refused expression, '' once the screen was cleared, null for nothing new to say.
  function description(nouveau) {
    const table = derniereTable(nouveau);
    if (table !== null) return `${nomDe(table)} : ${lignesDe(table)}`;
    if (nouveau.includes('Expression incorrecte')) return 'Expression incorrecte';
    return nouveau.includes(EFFACEMENT) ? '' : null;
  }

  return {EFFACEMENT, octetsDuLien, echoDe, sansEffacement, ecranDe, derniereTable, nomDe,
          description};
})();

// Under node, for the tests.
if (typeof module === 'object') module.exports = {Texte};
