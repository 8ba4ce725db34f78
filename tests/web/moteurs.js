// node moteurs.js MOTEUR SITE: what a person does in the page, in one of the three engines that
// students have: chromium (Chromebooks, Android), firefox (many school machines) and webkit
// (every browser of an iPad or iPhone). One list of cases; each engine is driven by a small
// adapter over its own driver (pilotes.js; WebKit under xvfb-run). Every step is real input:
// keys, clicks and drags as the driver sends them. Skipped (status 77) when a browser, a driver
// or a tool is missing, naming its package.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const pilotes = require('./pilotes.js');

const {commande} = pilotes;
const [moteur, site] = process.argv.slice(2);

if (!['chromium', 'firefox', 'webkit'].includes(moteur) || !site) {
  console.log('usage : node moteurs.js chromium|firefox|webkit SITE');
  process.exit(2);
}

commande('python3', 'python3');

const INVITE = "Entrer l'expression a evaluer :";
const QUESTION = 'Nouvelle expression (o/n) ?';
const FIN = '[Programme termine, code de sortie 0 : Entree ou une lettre pour recommencer]';
const SEIZE = fs.readFileSync(path.join(__dirname, '..', 'bout_en_bout', 'seize_variables.entree'),
                              'utf8').split('\n')[0];
const TABLE = [' --------', '| a b    |', '|        |', '| 0 0  0 |', '| 0 1  0 |', '| 1 0  0 |',
               '| 1 1  1 |', ' --------'];
const LARGEUR = 640;  // px: the long expression wraps, the page lays out as on a small laptop
const HAUTEUR = 720;

// ---- What the cases see, the same in every engine.

function verifier(condition, quoi) {
  if (!condition) throw new Error(quoi);
}

const ecran = (b) => b.evaluer(pilotes.lignesDeLEcran);

// Polls the page until condition(argument) is true there, 30 s at most.
async function attendreQue(b, condition, argument, quoi) {
  for (const debut = Date.now(); Date.now() - debut < 30000;) {
    if (await b.evaluer(condition, argument).catch(() => false)) return;
    await new Promise((attente) => setTimeout(attente, 50));
  }
  throw new Error(`${quoi}\n--- ecran ---\n${(await ecran(b).catch(() => [])).join('\n')}`);
}

// Row rang of the screen reads texte; a negative rang counts from the bottom.
function attendre(b, rang, texte) {
  return attendreQue(b, ([rang, texte]) => {
    const tampon = window.terminal && window.terminal.buffer.active;
    const k = rang > 0 ? rang - 1 : window.terminal.rows + rang;
    const ligne = tampon && tampon.getLine(tampon.viewportY + k);
    return Boolean(ligne) && ligne.translateToString(true).trimEnd() === texte;
  }, [rang, texte], `la ligne ${rang} n'est pas devenue "${texte}"`);
}

// The screen holds a line that reads texte once its wrapped rows are joined.
function attendreLaLigne(b, texte) {
  return attendreQue(b, pilotes.aLaLigne, texte, `pas de ligne "${texte}"`);
}

function attendreLEtat(b, texte) {
  return attendreQue(b, (texte) => document.getElementById('etat').textContent === texte, texte,
                     `l'etat n'est pas devenu "${texte}"`);
}

// What the program itself writes for this input, from the same site, under node.
const sortieDuProgramme = (entree) => pilotes.sortieDuProgramme(site, entree);

// The screen of a session that typed the expressions of entree, as the terminal shows it from
// the last clearing: the program's text with each line typed behind the prompt that read it.
function ecranAttendu(entree, lignesTapees) {
  const morceaux = sortieDuProgramme(entree).split(`${INVITE} `);
  let texte = morceaux[0];
  morceaux.slice(1).forEach((morceau, k) => {
    texte += `${INVITE} ${k < lignesTapees.length ? `${lignesTapees[k]}\n` : ''}${morceau}`;
  });
  return texte.split('\n').map((ligne) => ligne.trimEnd());
}

// The middle of the cell at column colonne and row rang, both from 1, in the viewport's pixels.
function cellule(b, colonne, rang) {
  return b.evaluer(([colonne, rang]) => {
    const boite = window.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    const largeur = boite.width / window.terminal.cols;
    const hauteur = boite.height / window.terminal.rows;
    return {x: boite.left + (colonne - 0.5) * largeur, y: boite.top + (rang - 0.5) * hauteur};
  }, [colonne, rang]);
}

// A text box of the test's own where the clipboard is pasted by Ctrl+V, as a person checks a
// copy; gives what it got. The focus goes back to the terminal afterwards.
async function coller(b) {
  await b.evaluer(() => {
    const zone = document.createElement('textarea');
    zone.id = 'essai-colle';
    document.body.appendChild(zone);
    zone.focus();
  });
  await b.touche('Control+v');
  await attendreQue(b, () => document.getElementById('essai-colle').value !== '', null,
                    'rien de colle');
  return b.evaluer(() => {
    const zone = document.getElementById('essai-colle');
    const texte = zone.value;
    zone.remove();
    window.terminal.focus();
    return texte;
  });
}

// The same text box, to put a worksheet on the clipboard by Ctrl+A and Ctrl+C.
async function copierUnTexte(b, texte) {
  await b.evaluer((texte) => {
    const zone = document.createElement('textarea');
    zone.id = 'essai-copie';
    zone.value = texte;
    document.body.appendChild(zone);
    zone.focus();
  }, texte);
  await b.touche('Control+a');
  await b.touche('Control+c');
  await b.evaluer(() => {
    document.getElementById('essai-copie').remove();
    window.terminal.focus();
  });
}

async function nouvelle(b, url) {
  await b.aller(url);
  await attendre(b, 3, INVITE);
  await b.evaluer(() => window.terminal.focus());
}

async function tableEt(b) {
  await b.taper('(a.b)');
  await b.touche('Enter');
  await attendre(b, 16, QUESTION);
}

// ---- The cases.

const CAS = [
  ['une table octet pour octet', async (b, url) => {
    await nouvelle(b, url);
    await tableEt(b);
    const attendu = ecranAttendu('(a.b)\n', ['(a.b)']);
    const lignes = (await ecran(b)).slice(1, attendu.length + 1);
    verifier(lignes.join('\n') === attendu.join('\n'),
             `l'ecran :\n${lignes.join('\n')}\nau lieu de :\n${attendu.join('\n')}`);
  }],
  ['la plus grande table, tapee en corrigeant sur une ligne repliee', async (b, url) => {
    await nouvelle(b, url);
    const colonnes = await b.evaluer(() => window.terminal.cols);
    const coupe = colonnes - INVITE.length - 1;  // where the typed line wraps
    verifier(coupe < SEIZE.length, `${colonnes} colonnes : la ligne ne se replie pas`);
    const recul = SEIZE.length - coupe + 3;     // Backspace goes back over the wrap
    const tape = `${SEIZE.slice(0, -recul)}${'z'.repeat(recul)}`;
    await b.taper(tape);
    await attendre(b, 4, tape.slice(coupe));
    for (let k = 0; k < recul; ++k) await b.touche('Backspace');
    await attendre(b, 3, `${INVITE} ${SEIZE.slice(0, -recul)}`);
    await b.taper(SEIZE.slice(-recul));
    await attendre(b, 4, SEIZE.slice(coupe));
    await b.touche('Enter');
    await attendreLEtat(b, 'Table de verite de 16 variables : 65536 lignes');
    const fin = ecranAttendu(`${SEIZE}\n`, [SEIZE]).slice(-6, -1);
    const lignes = await ecran(b);
    const bas = lignes.slice(-6, -1);
    verifier(bas.join('\n') === fin.join('\n'), `le bas de l'ecran :\n${bas.join('\n')}`);
  }],
  ['Ctrl-D, puis l\'ecran de fin', async (b, url) => {
    await nouvelle(b, url);
    await b.touche('Control+d');
    await attendreLaLigne(b, FIN);
    await tableEt(b);  // its first key starts the session and is the first of its line
    await attendre(b, 3, `${INVITE} (a.b)`);
  }],
  ['copier par une selection et par le bouton', async (b, url) => {
    await nouvelle(b, url);
    await tableEt(b);
    const debut = await cellule(b, 1, 7);
    const fin = await cellule(b, 10, 14);
    await b.glisser({x: debut.x - 3, y: debut.y}, fin);
    await b.touche('Control+c');
    await attendreLEtat(b, 'Selection copiee');
    const selection = await coller(b);
    verifier(selection.trimEnd() === TABLE.join('\n'), `selection collee :\n${selection}`);
    await b.cliquer('#copier');
    await attendreLEtat(b, 'Table de verite de 2 variables copiee');
    const table = await coller(b);
    verifier(table === `${TABLE.join('\n')}\n`, `table collee :\n${table}`);
  }],
  ['une feuille collee, puis la session enregistree', async (b, url, telechargements) => {
    await nouvelle(b, url);
    const feuille = '(a.b)\no\n((a+b).!c)\nn\n';
    await copierUnTexte(b, feuille);
    await b.touche('Control+v');
    await attendreLaLigne(b, FIN);
    await b.enregistrer('#enregistrer');
    const fichier = path.join(telechargements, 'evalbool-session.txt');
    for (const debut = Date.now(); !fs.existsSync(fichier) && Date.now() - debut < 10000;) {
      await new Promise((attente) => setTimeout(attente, 100));
    }
    verifier(fs.existsSync(fichier), 'pas de fichier enregistre');
    const texte = fs.readFileSync(fichier, 'utf8');
    verifier(texte === sortieDuProgramme(feuille), `session enregistree :\n${texte}`);
    fs.rmSync(fichier);
  }],
  ['un lien', async (b, url) => {
    await b.aller('about:blank');
    await b.aller(`${url}#${encodeURIComponent('((a+b).!c)')}`);
    await attendre(b, 20, QUESTION);
    await attendre(b, 3, `${INVITE} ((a+b).!c)`);
    await attendre(b, 12, '| 0 1 0  1 |');
  }],
  ['Tab et le focus', async (b, url) => {
    await nouvelle(b, url);
    const parcours = [];
    for (const touche of ['Tab', 'Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab',
                          'Shift+Tab']) {
      await b.touche(touche);
      parcours.push(await b.evaluer(() => document.activeElement.id ||
                                          document.activeElement.className));
    }
    const ids = parcours.join(' ');
    verifier(ids === 'entree fin copier enregistrer copier fin entree xterm-helper-textarea',
             `Tab et Shift+Tab : ${ids}`);
    await tableEt(b);
  }],
  // A screen reader reads the rows it is given one per line: each lies where its row is drawn,
  // as high, holding its text.
  ['les rangees d\'un lecteur d\'ecran', async (b, url) => {
    await nouvelle(b, url);
    await tableEt(b);
    await attendreQue(b, () => {
      const rangees = [...document.querySelectorAll('.xterm-accessibility-tree > div')];
      return rangees.length > 3 && rangees[2].textContent.startsWith('Entrer');
    }, null, 'les rangees du lecteur d\'ecran ne suivent pas l\'ecran');
    const mesures = await b.evaluer(() => {
      const ecran = window.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
      const rangees = [...document.querySelectorAll('.xterm-accessibility-tree > div')];
      return {hauteur: ecran.height / window.terminal.rows, haut: ecran.top,
              rangees: rangees.map((r) => [r.getBoundingClientRect().top,
                                           r.getBoundingClientRect().height, r.textContent])};
    });
    mesures.rangees.slice(0, 16).forEach(([haut, hauteur, texte], k) => {
      const attendu = mesures.haut + k * mesures.hauteur;
      verifier(Math.abs(hauteur - mesures.hauteur) < 0.5 && Math.abs(haut - attendu) < 1,
               `rangee ${k + 1} ("${texte}") : ${hauteur} px de haut en ${haut}, au lieu de ` +
               `${mesures.hauteur} px en ${attendu}`);
    });
    verifier(mesures.rangees[2][2].trimEnd() === `${INVITE} (a.b)`,
             `rangee 3 : "${mesures.rangees[2][2]}"`);
  }],
  ['axe-core (WCAG 2.1 AA)', async (b, url) => {
    await nouvelle(b, url);
    await tableEt(b);
    pilotes.paquetNpm('axe-core');
    await b.evaluer(fs.readFileSync(require.resolve('axe-core'), 'utf8'));
    const fautes = await b.evaluer(() => window.axe.run(document, {
      runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']},
    }).then((r) => r.violations.map((v) => `${v.id} : ${v.nodes.map((n) => n.target).join()}`)));
    verifier(fautes.length === 0, `axe :\n${fautes.join('\n')}`);
  }],
];

// Last: the page kept by the offline worker opens again with the server gone.
async function horsLigne(b, url, serveur) {
  await nouvelle(b, url);
  await attendreQue(b, () => navigator.serviceWorker.controller !== null, null,
                    'le service hors ligne ne prend pas la page');
  process.kill(serveur.pid);
  await new Promise((attente) => setTimeout(attente, 300));
  await b.recharger();
  await attendre(b, 3, INVITE);
  await b.evaluer(() => window.terminal.focus());
  await tableEt(b);
}

async function principal() {
  const telechargements = fs.mkdtempSync(path.join(os.tmpdir(), `evalbool-${moteur}-`));
  const serveur = await pilotes.servir(site);
  const b = await pilotes[moteur](telechargements, {largeur: LARGEUR, hauteur: HAUTEUR});
  let reussis = 0;
  try {
    console.log(`moteur : ${b.version}`);
    for (const [nom, cas] of CAS) {
      await cas(b, serveur.url, telechargements);
      console.log(`${nom} : bon`);
      ++reussis;
    }
    await horsLigne(b, serveur.url, serveur);
    console.log('hors ligne : bon');
    ++reussis;
  } finally {
    await b.fermer().catch(() => {});
    try {
      process.kill(serveur.pid);
    } catch (erreur) {
      // stopped by the offline case already
    }
    fs.rmSync(telechargements, {recursive: true, force: true});
  }
  console.log(`${reussis} passed, 0 failed`);
}

principal().catch((erreur) => {
  console.log(`ECHEC : ${erreur.message}`);
  process.exit(1);
});
