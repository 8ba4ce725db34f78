// navigateur.js SITE SORTIE: a person's session in the page, in Debian's headless Chromium
// driven by Playwright, typed key by key: the table screen, the screen cleared after 'o', a
// malformed expression, editing the line, the end after 'n' and its status, Ctrl-D, a new
// session, a link carrying an expression, the whole 16-variable table in the history, and the
// page opened from file://. Any error of the page fails the test. The times it measures are
// printed; a screenshot of the table screen is left in SORTIE. Skipped (status 77) when
// Chromium, playwright-core or python3 is missing.
'use strict';

const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [site, sortie] = process.argv.slice(2);

function sauter(quoi) {
  console.log(`${quoi} : essai saute`);
  process.exit(77);
}

function trouverChromium() {
  if (process.env.EVALBOOL_CHROMIUM) return process.env.EVALBOOL_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch (erreur) {
    return sauter('chromium manque (paquet Debian chromium)');
  }
}

let playwright;
try {
  playwright = require('playwright-core');
} catch (erreur) {
  sauter('playwright-core manque (paquet npm, installe par npm ci)');
}
const chromium = trouverChromium();
try {
  execFileSync('sh', ['-c', 'command -v python3'], {stdio: 'ignore'});
} catch (erreur) {
  sauter('python3 manque (paquet Debian python3)');
}

const BANNIERE = "*** Evaluation d'expressions booleennes ***";
const INVITE = "Entrer l'expression a evaluer :";
const QUESTION = 'Nouvelle expression (o/n) ?';
const SEIZE = '((((a.b).(c.d)).((e.f).(g.h))).(((i.j).(k.l)).((m.n).(o.p))))';
const FIN = '[Programme termine, code de sortie 0 : une touche pour recommencer]';

// A static server on 127.0.0.1, on a port the system chooses; stopped by its PID.
function servir() {
  return new Promise((resolu, rejete) => {
    const serveur = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                      '--directory', site], {stdio: ['ignore', 'pipe', 'ignore']});
    serveur.stdout.on('data', (texte) => {
      const port = /port (\d+)/.exec(texte.toString());
      if (port) resolu({pid: serveur.pid, url: `http://127.0.0.1:${port[1]}/index.html`});
    });
    serveur.on('exit', () => rejete(new Error('le serveur s\'est arrete')));
  });
}

// The rows of the screen, from 1, as the terminal shows them, trailing blanks left out.
function ecran(page) {
  return page.evaluate(() => {
    const tampon = window.terminal.buffer.active;
    const lignes = [''];
    for (let i = 0; i < window.terminal.rows; ++i) {
      const ligne = tampon.getLine(tampon.viewportY + i);
      lignes.push(ligne ? ligne.translateToString(true).trimEnd() : '');
    }
    return lignes;
  });
}

function verifier(condition, quoi, lignes) {
  if (condition) return;
  throw new Error(`${quoi}\n--- ecran ---\n${(lignes || []).slice(1).join('\n')}`);
}

// Waits until row `rang` of the screen reads `texte` (blanks at its end left out); returns the
// page's clock then, in milliseconds since the navigation.
async function attendre(page, rang, texte, delai = 30000) {
  try {
    return await page.waitForFunction(([rang, texte]) => {
      const tampon = window.terminal && window.terminal.buffer.active;
      const ligne = tampon && tampon.getLine(tampon.viewportY + rang - 1);
      return ligne && ligne.translateToString(true).trimEnd() === texte ? performance.now() : false;
    }, [rang, texte], {polling: 'raf', timeout: delai}).then((v) => v.jsonValue());
  } catch (erreur) {
    verifier(false, `la ligne ${rang} n'est pas devenue "${texte}"`, await ecran(page));
  }
}

async function verifierEcran(page, attendu) {
  const lignes = await ecran(page);
  for (const [rang, texte] of Object.entries(attendu)) {
    verifier(lignes[rang] === texte, `ligne ${rang} : "${lignes[rang]}" au lieu de "${texte}"`,
             lignes);
  }
}

async function curseur(page) {
  return page.evaluate(() => {
    const tampon = window.terminal.buffer.active;
    return [tampon.cursorX + 1, tampon.cursorY + 1];
  });
}

const TABLE_ET = {
  1: BANNIERE, 2: '', 3: `${INVITE} (a.b)`, 4: '', 5: '', 6: 'Table de verite :',
  7: ' --------', 8: '| a b    |', 9: '|        |', 10: '| 0 0  0 |', 11: '| 0 1  0 |',
  12: '| 1 0  0 |', 13: '| 1 1  1 |', 14: ' --------', 15: '', 16: QUESTION,
};

async function sessionDUnePersonne(page, url) {
  await page.goto(url);
  const invite = await attendre(page, 3, INVITE);
  console.log(`premiere invite : ${invite.toFixed(0)} ms apres la navigation`);
  const focus = await page.evaluate(() => document.activeElement.className);
  verifier(focus.includes('xterm-helper-textarea'), `le focus est sur "${focus}"`);

  await page.keyboard.type('(a.b', {delay: 20});
  await attendre(page, 3, `${INVITE} (a.b`);  // echoed as typed, before Enter
  await page.keyboard.type(')');
  await page.keyboard.press('Enter');
  await attendre(page, 16, QUESTION);
  await verifierEcran(page, TABLE_ET);
  verifier(JSON.stringify(await curseur(page)) === JSON.stringify([QUESTION.length + 2, 16]),
           `curseur en ${await curseur(page)}`);
  await page.screenshot({path: path.join(sortie, 'navigateur.png')});

  await page.keyboard.type('o');
  await page.keyboard.press('Enter');
  await attendre(page, 16, '');
  await attendre(page, 3, INVITE);
  const vide = {1: BANNIERE, 2: ''};
  for (let rang = 4; rang <= 25; ++rang) vide[rang] = '';
  await verifierEcran(page, vide);

  await page.keyboard.type('(a+b');
  await page.keyboard.press('Enter');
  await attendre(page, 6, QUESTION);
  await verifierEcran(page, {3: `${INVITE} (a+b`, 4: '', 5: 'Expression incorrecte'});

  // Backspace and Ctrl-U edit the line before it is sent.
  await page.keyboard.type('o');
  await page.keyboard.press('Enter');
  await attendre(page, 3, INVITE);
  await page.keyboard.type('zzz');
  await page.keyboard.press('Control+u');
  await page.keyboard.type('(a.c');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('b)');
  await attendre(page, 3, `${INVITE} (a.b)`);
  await page.keyboard.press('Enter');
  await attendre(page, 16, QUESTION);
  await verifierEcran(page, TABLE_ET);

  await page.keyboard.type('n');
  await page.keyboard.press('Enter');
  await attendre(page, 18, FIN);
  verifier(await page.evaluate(() => window.evalboolStatut) === 0, 'statut de sortie');
}

// Ctrl-D: on an empty line it ends the input; behind a text, the first hands the text over and
// the second ends the input. A key starts a new session after each end.
async function finsDEntree(page) {
  await page.keyboard.press('x');
  await attendre(page, 3, INVITE);
  await verifierEcran(page, {1: BANNIERE, 4: ''});
  await page.keyboard.press('Control+d');
  await attendre(page, 5, FIN);
  await verifierEcran(page, {3: INVITE, 4: ''});

  await page.keyboard.press('x');
  await attendre(page, 3, INVITE);
  await page.keyboard.type('(a.b)');
  await page.keyboard.press('Control+d');
  await page.waitForTimeout(200);
  await verifierEcran(page, {3: `${INVITE} (a.b)`, 5: ''});
  await page.keyboard.press('Control+d');
  await attendre(page, 15, QUESTION);
  await attendre(page, 16, FIN);
  await verifierEcran(page, {5: 'Table de verite :', 12: '| 1 1  1 |'});
}

// A link's expression is typed for the user, with its Enter.
async function lien(page, url) {
  await page.goto(`${url}#${encodeURIComponent('((a+b).!c)')}`);
  await attendre(page, 3, `${INVITE} ((a+b).!c)`);
  await attendre(page, 20, QUESTION);
  await verifierEcran(page, {8: '| a b c    |', 10: '| 0 0 0  0 |', 11: '| 0 0 1  0 |',
                             12: '| 0 1 0  1 |', 17: '| 1 1 1  0 |'});
  // A '%' that starts no escape is typed as it stands, without an error of the page.
  await page.goto('about:blank');
  await page.goto(`${url}#(a.%)`);
  await attendre(page, 6, QUESTION);
  await verifierEcran(page, {3: `${INVITE} (a.%)`, 5: 'Expression incorrecte'});
}

// The largest table, typed, is shown whole and kept whole in the history, from the banner on.
async function seizeVariables(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await page.keyboard.type(SEIZE);
  const debut = await page.evaluate(() => performance.now());
  await page.keyboard.press('Enter');
  const fin = await attendre(page, 25, QUESTION, 60000);
  console.log(`table de 16 variables montree entiere : ${(fin - debut).toFixed(0)} ms apres Entree`);
  const histoire = await page.evaluate(() => {
    const t = window.terminal.buffer.active;
    const ligne = (i) => t.getLine(i).translateToString(true).trimEnd();
    let titre = 0;
    while (ligne(titre) !== 'Table de verite :') ++titre;
    return {longueur: t.length, premiere: ligne(0), rangee0: ligne(titre + 4),
            derniere: ligne(titre + 4 + 65535)};
  });
  verifier(histoire.longueur >= 65549, `historique de ${histoire.longueur} lignes`);
  verifier(histoire.premiere === BANNIERE, `premiere ligne "${histoire.premiere}"`);
  verifier(histoire.rangee0 === `|${' 0'.repeat(16)}  0 |`, `rangee 0 "${histoire.rangee0}"`);
  verifier(histoire.derniere === `|${' 1'.repeat(16)}  1 |`, `derniere rangee "${histoire.derniere}"`);
  await page.evaluate(() => window.terminal.scrollToTop());
  // The typed line is longer than the 80 columns: its end is on row 4.
  const coupe = 80 - INVITE.length - 1;
  await verifierEcran(page, {1: BANNIERE, 3: `${INVITE} ${SEIZE.slice(0, coupe)}`,
                             4: SEIZE.slice(coupe)});
}

async function depuisLeDisque(page) {
  await page.goto(`file://${path.resolve(site, 'index.html')}`);
  await attendre(page, 3, INVITE);
  await page.keyboard.type('(a.b)');
  await page.keyboard.press('Enter');
  await attendre(page, 16, QUESTION);
  await verifierEcran(page, TABLE_ET);
}

function transfert() {
  let brut = 0;
  let comprime = 0;
  for (const nom of ['index.html', 'page.js', 'evalbool.js', 'xterm.js', 'xterm.css']) {
    const octets = fs.readFileSync(path.join(site, nom));
    brut += octets.length;
    comprime += zlib.gzipSync(octets, {level: 9}).length;
  }
  console.log(`transfert de la page : ${(brut / 1024).toFixed(0)} Kio, ` +
              `${(comprime / 1024).toFixed(0)} Kio avec gzip`);
}

async function principal() {
  const serveur = await servir();
  const navigateur = await playwright.chromium.launch({
    executablePath: chromium,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const erreurs = [];
  try {
    const page = await navigateur.newPage();
    page.on('pageerror', (erreur) => erreurs.push(`${erreur}`));
    page.on('console', (m) => m.type() === 'error' && erreurs.push(m.text()));
    for (const [nom, etape] of [['session', () => sessionDUnePersonne(page, serveur.url)],
                                ['Ctrl-D', () => finsDEntree(page)],
                                ['lien', () => lien(page, serveur.url)],
                                ['16 variables', () => seizeVariables(page, serveur.url)],
                                ['file://', () => depuisLeDisque(page)]]) {
      await etape();
      console.log(`${nom} : bon`);
    }
    transfert();
  } finally {
    await navigateur.close();
    process.kill(serveur.pid);
  }
  verifier(erreurs.length === 0, `erreurs de la page :\n${erreurs.join('\n')}`);
}

principal().catch((erreur) => {
  console.log(`ECHEC : ${erreur.message}`);
  process.exit(1);
});
