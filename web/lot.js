// What the program wrote and the terminal has not taken yet, held so that it reaches the
// terminal in one lot: each write costs the terminal a layout. Of a long run of plain text (the
// largest table is 65,549 lines) the lot holds only the lines the terminal can keep: those
// before them would be written only to be scrolled out of its history, which costs it as much
// as the lines it keeps.
// CreerLot(lignesGardees) is the one name this script defines: lignesGardees() is how many
// lines the terminal keeps, its history and its screen.
'use strict';

function CreerLot(lignesGardees) {
  let retenus = [];
  let lignesRetenues = [];  // the line ends of each piece held, after its last byte not plain
  let lignesSimples = 0;    // line ends in the run of plain text that ends what is held

  function oublier() {
    retenus = [];
    lignesRetenues = [];
    lignesSimples = 0;
  }

  function retenir(octets) {
    const {lignes, simple} = lignesSimplesDe(octets);
    lignesSimples = simple ? lignesSimples + lignes : lignes;
    retenus.push(octets);
    lignesRetenues.push(lignes);
    if (lignesSimples >= 2 * lignesGardees()) ecarterLeDebut();
  }

  // Plain text is printable ASCII, line feeds and carriage returns: it moves the cursor only
  // down and to the left edge, so that after enough line ends nothing written before remains.
  // Gives the line ends of octets after its last byte that is not plain, and whether it has none.
  function lignesSimplesDe(octets) {
    let lignes = 0;
    let simple = true;
    for (let i = 0; i < octets.length; ++i) {
      const octet = octets[i];
      if (octet === 0x0a) {
        ++lignes;
      } else if (octet < 0x20 ? octet !== 0x0d : octet > 0x7e) {
        lignes = 0;
        simple = false;
      }
    }
    return {lignes, simple};
  }

  // Drops what is held before the last lignesGardees() line ends, all in plain text: whole
  // pieces by their count, and the piece where the cut falls byte by byte.
  function ecarterLeDebut() {
    let reste = lignesGardees();
    let k = retenus.length - 1;
    for (; lignesRetenues[k] < reste; --k) reste -= lignesRetenues[k];
    const octets = retenus[k];
    const gardees = reste;  // the line ends kept of this piece
    let i = octets.length;
    while (reste > 0) if (octets[--i] === 0x0a) --reste;
    retenus = [octets.subarray(i), ...retenus.slice(k + 1)];
    lignesRetenues = [gardees, ...lignesRetenues.slice(k + 1)];
    lignesSimples = lignesGardees();
  }

  // What is held, in one piece, then forgotten; null when nothing is.
  function prendre() {
    if (lignesSimples > lignesGardees()) ecarterLeDebut();
    if (retenus.length === 0) return null;
    let lot = retenus[0];
    if (retenus.length > 1) {
      lot = new Uint8Array(retenus.reduce((taille, morceau) => taille + morceau.length, 0));
      let k = 0;
      for (const octets of retenus) {
        lot.set(octets, k);
        k += octets.length;
      }
    }
    oublier();
    return lot;
  }

  return {retenir, prendre, oublier};
}

// Under node, for the tests.
if (typeof module === 'object') module.exports = {CreerLot};
