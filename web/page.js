// The page of evalbool: a terminal in line mode, as a person expects of one, over which the
// program runs, a new instance for each session. No framework: the terminal library, the
// program's module and this script.
'use strict';

(function () {
  const FIN = null;  // in the queue of input, the end of input
  const encodeur = new TextEncoder();

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    convertEol: true,        // the program writes LF alone
    scrollback: 70000,       // the whole 16-variable table, 65,549 lines, can be scrolled back
  });
  terminal.open(document.getElementById('terminal'));
  window.terminal = terminal;

  // The session that runs, set afresh by demarrer.
  const session = {};

  function livrer(morceau) {
    session.entree.push(morceau);
    if (session.attente) {
      const reveil = session.attente;
      session.attente = null;
      reveil();
    }
  }

  // At most taille bytes of what is typed, waiting for a line if nothing is there; an empty
  // array at the end of input.
  async function lire(descripteur, taille) {
    while (session.entree.length === 0) {
      await new Promise((reveil) => { session.attente = reveil; });
    }
    const tete = session.entree[0];
    if (tete === FIN) return new Uint8Array(0);
    if (tete.length <= taille) {
      session.entree.shift();
      return tete;
    }
    session.entree[0] = tete.subarray(taille);
    return tete.subarray(0, taille);
  }

  function ecrire(descripteur, octets) {
    terminal.write(octets);
    return octets.length;
  }

  // The line discipline: echo, Backspace, Ctrl-U, Enter, and Ctrl-D, which hands over the line
  // typed so far, or ends the input on an empty line.
  function touche(donnees) {
    if (!session.active) return recommencer(false);
    if (donnees.startsWith('\x1b')) return;  // arrows and other keys of the terminal
    for (const c of donnees) caractere(c);
  }

  function caractere(c) {
    if (session.finie) return;
    if (c === '\r') {
      terminal.write('\r\n');
      livrer(encodeur.encode(session.ligne + '\n'));
      session.ligne = '';
    } else if (c === '\x7f' || c === '\b') {
      effacer(1);
    } else if (c === '\x15') {
      effacer(Array.from(session.ligne).length);
    } else if (c === '\x04') {
      if (session.ligne === '') session.finie = true;
      livrer(session.ligne === '' ? FIN : encodeur.encode(session.ligne));
      session.ligne = '';
    } else if (c >= ' ') {
      session.ligne += c;
      terminal.write(c);
    }
  }

  function effacer(n) {
    const lettres = Array.from(session.ligne);
    const k = Math.min(n, lettres.length);
    session.ligne = lettres.slice(0, lettres.length - k).join('');
    terminal.write('\b \b'.repeat(k));
  }

  // Typed for the user, with its Enter, as a link's expression after '#'.
  function taper(texte) {
    for (const c of texte) caractere(c);
    caractere('\r');
  }

  // The expression of a link, as the browser keeps it: with its %-escapes, which a lone '%'
  // does not start.
  function texteDuLien(fragment) {
    try {
      return decodeURIComponent(fragment);
    } catch (erreur) {
      return fragment;
    }
  }

  async function demarrer(avecLeLien) {
    // entree: what is typed and not yet read, lines (and pieces handed over by Ctrl-D), then
    // maybe the end; attente: the read waiting for it; ligne: the line being typed.
    Object.assign(session, {entree: [], attente: null, ligne: '', finie: false, active: true});
    const module = await EvalboolModule({
      evalboolLire: lire,
      evalboolEcrire: ecrire,
      evalboolTerminal: () => true,
    });
    const lancement = module.ccall('main', 'number', [], [], {async: true});
    if (avecLeLien && location.hash.length > 1) taper(texteDuLien(location.hash.slice(1)));
    const statut = await lancement;
    session.active = false;
    window.evalboolStatut = statut;
    terminal.write('\r\n[Programme termine, code de sortie ' + statut +
                   ' : une touche pour recommencer]');
  }

  function recommencer(avecLeLien) {
    terminal.reset();
    demarrer(avecLeLien);
  }

  terminal.onData(touche);
  // A link to another expression of the same page starts again on it; the session it leaves
  // waits for input that never comes, and goes.
  window.addEventListener('hashchange', () => recommencer(true));
  terminal.focus();
  demarrer(true);
})();
