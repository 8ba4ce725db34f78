// navigateur.js SITE SORTIE: what people do in the page, in Debian's headless Chromium driven by
// Playwright, typed key by key, dragged and tapped as they would: a session (the table, the
// screen cleared after 'o', a malformed expression, editing the line, the end and its status),
// Ctrl-D, links, the largest table, copying and saving, a phone, a paste, a short screen, the
// keyboard alone, a screen reader's view, axe-core's checks, forced colours, light and dark,
// offline, and the page from file://. Any error of the page fails the test. The times it
// measures are printed; screenshots are left in SORTIE. Skipped (status 77) when Chromium,
// playwright-core, axe-core or python3 is missing.
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const pilotes = require('./pilotes.js');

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

function cheminDuPaquet(nom, paquet) {
  try {
    return require.resolve(nom);
  } catch (erreur) {
    return sauter(`${nom} manque (${paquet})`);
  }
}

const playwright = require(cheminDuPaquet('playwright-core', 'paquet npm, installe par npm ci'));
const AXE = cheminDuPaquet('axe-core', 'paquet npm, installe par npm ci');
const chromium = trouverChromium();
try {
  execFileSync('sh', ['-c', 'command -v python3'], {stdio: 'ignore'});
} catch (erreur) {
  sauter('python3 manque (paquet Debian python3)');
}

const BANNIERE = "*** Evaluation d'expressions booleennes ***";
const INVITE = "Entrer l'expression a evaluer :";
const QUESTION = 'Nouvelle expression (o/n) ?';
// The largest table's expression, the first line of the end-to-end case.
const SEIZE = fs.readFileSync(path.join(__dirname, '..', 'bout_en_bout',
  'seize_variables.entree'), 'latin1').split('\n')[0];
const FIN = '[Programme termine, code de sortie 0 : Entree ou une lettre pour recommencer]';
const TABLE = [' --------', '| a b    |', '|        |', '| 0 0  0 |', '| 0 1  0 |', '| 1 0  0 |',
               '| 1 1  1 |', ' --------'];
const TABLE_ET = {1: BANNIERE, 2: '', 3: `${INVITE} (a.b)`, 4: '', 5: '', 6: 'Table de verite :',
                  15: '', 16: QUESTION};
TABLE.forEach((ligne, k) => { TABLE_ET[7 + k] = ligne; });

// The site's static server, like a school's plain web space (pilotes.js); stopped by its PID.
const servir = (dossier = site) => pilotes.servir(dossier);

// What the program itself writes for this input, under node, from the same site.
const sortieDuProgramme = (entree) => pilotes.sortieDuProgramme(site, entree);

// The rows of the screen, from 1, as the terminal shows them, trailing blanks left out.
const ecran = (page) => page.evaluate(pilotes.lignesDeLEcran);

function verifier(condition, quoi, lignes) {
  if (condition) return;
  throw new Error(`${quoi}\n--- ecran ---\n${(lignes || []).slice(1).join('\n')}`);
}

// Waits until row `rang` of the screen reads `texte` (blanks at its end left out); returns the
// page's clock then, in milliseconds since the navigation. A negative rang counts from the
// bottom: -1 is the last row.
async function attendre(page, rang, texte, delai = 30000) {
  try {
    return await page.waitForFunction(([rang, texte]) => {
      const tampon = window.terminal && window.terminal.buffer.active;
      const k = rang > 0 ? rang - 1 : window.terminal.rows + rang;
      const ligne = tampon && tampon.getLine(tampon.viewportY + k);
      return ligne && ligne.translateToString(true).trimEnd() === texte ? performance.now() : false;
    }, [rang, texte], {polling: 'raf', timeout: delai}).then((v) => v.jsonValue());
  } catch (erreur) {
    verifier(false, `la ligne ${rang} n'est pas devenue "${texte}"`, await ecran(page));
  }
}

// Waits until the screen holds a line that reads `texte` once its wrapped rows are joined.
async function attendreLaLigne(page, texte) {
  try {
    await page.waitForFunction(pilotes.aLaLigne, texte,
                               {polling: 'raf', timeout: 30000});
  } catch (erreur) {
    verifier(false, `pas de ligne "${texte}"`, await ecran(page));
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

// The middle of the cell at column colonne and row rang of the screen, both from 1, in pixels.
async function cellule(page, colonne, rang) {
  return page.evaluate(([colonne, rang]) => {
    const ecran = window.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    const largeur = ecran.width / window.terminal.cols;
    const hauteur = ecran.height / window.terminal.rows;
    return {x: ecran.left + (colonne - 0.5) * largeur, y: ecran.top + (rang - 0.5) * hauteur,
            largeur, hauteur};
  }, [colonne, rang]);
}

// Selects with the mouse, as a person drags, from the start of row `de` to the end of row `a`.
async function selectionner(page, de, a) {
  const debut = await cellule(page, 1, de);
  const fin = await cellule(page, 12, a);
  await page.mouse.move(debut.x - debut.largeur / 2 + 1, debut.y);
  await page.mouse.down();
  await page.mouse.move(fin.x, fin.y, {steps: 5});
  await page.mouse.up();
}

const pressePapiers = (page) => page.evaluate(() => navigator.clipboard.readText());
const viderPressePapiers = (page) => page.evaluate(() => navigator.clipboard.writeText(''));

async function sansDefilementLateral(page, quoi) {
  const [large, fenetre] = await page.evaluate(
      () => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
  verifier(large <= fenetre, `${quoi} : la page fait ${large} px pour ${fenetre} px de large`);
}

async function tableEt(page) {
  await page.keyboard.type('(a.b)');
  await page.keyboard.press('Enter');
  await attendre(page, 16, QUESTION);
  await verifierEcran(page, TABLE_ET);
}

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
  const rangees = await page.evaluate(() => window.terminal.rows);
  for (let rang = 4; rang <= rangees; ++rang) vide[rang] = '';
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
  // The key that starts the session is the first of its line.
  await page.keyboard.press('x');
  await attendre(page, 3, `${INVITE} x`);
  await verifierEcran(page, {1: BANNIERE, 4: ''});
  await page.keyboard.press('Backspace');
  await attendre(page, 3, INVITE);
  await page.keyboard.press('Control+d');
  await attendre(page, 5, FIN);
  await verifierEcran(page, {3: INVITE, 4: ''});

  await page.keyboard.press('Enter');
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

// A link's expression is typed for the user, with its Enter; two link changes in a row give one
// session, on the second link.
async function liens(page, url) {
  await page.goto(`${url}#${encodeURIComponent('((a+b).!c)')}`);
  await attendre(page, 3, `${INVITE} ((a+b).!c)`);
  await attendre(page, 20, QUESTION);
  await verifierEcran(page, {8: '| a b c    |', 10: '| 0 0 0  0 |', 11: '| 0 0 1  0 |',
                             12: '| 0 1 0  1 |', 17: '| 1 1 1  0 |'});
  const avant = await page.evaluate(() => window.evalboolSessions);
  await page.evaluate(() => {
    location.hash = '#(a+b)';
    location.hash = '#(a.b)';
  });
  await attendre(page, 16, QUESTION);
  await page.waitForTimeout(300);
  await verifierEcran(page, TABLE_ET);
  const apres = await page.evaluate(() => window.evalboolSessions);
  verifier(apres === avant + 1, `${apres - avant} sessions pour deux liens de suite`);
  // A '%' that starts no escape is typed as it stands, without an error of the page; an escape
  // is its byte, a zero byte or a Backspace's included, as the native program reads it: each of
  // these expressions is refused there too.
  for (const [lien, echo, octets] of [['(a.%)', '(a.%)', '(a.%)'],
                                      ['(a.%00b)', '(a.b)', '(a.\0b)'],
                                      ['(a.c%7F)', '(a.c)', '(a.c\x7f)']]) {
    await page.goto('about:blank');
    await page.goto(`${url}#${lien}`);
    await attendre(page, 6, QUESTION);
    await verifierEcran(page, {3: `${INVITE} ${echo}`, 5: 'Expression incorrecte'});
    const natif = sortieDuProgramme(`${octets}\n`);
    verifier(natif.includes('Expression incorrecte'), `${lien} : ${natif}`);
  }
}

const etat = (page) => page.evaluate(() => document.getElementById('etat').textContent);

async function attendreLEtat(page, texte, delai = 10000) {
  try {
    await page.waitForFunction((texte) => document.getElementById('etat').textContent === texte,
                               texte, {timeout: delai});
  } catch (erreur) {
    verifier(false, `l'etat dit "${await etat(page)}" au lieu de "${texte}"`);
  }
}

// The status line says what the screen shows; the copy takes the table on the screen only.
// On the end screen, the key that starts a new session is also the first of its line.
async function etatEtFin(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await tableEt(page);
  await attendreLEtat(page, 'Table de verite de 2 variables : 4 lignes');
  await page.keyboard.type('o');
  await page.keyboard.press('Enter');
  await attendre(page, 3, INVITE);
  await attendreLEtat(page, '');
  await page.click('#copier');
  await attendreLEtat(page, 'Aucune table a l\'ecran a copier');
  await page.evaluate(() => window.terminal.focus());
  await page.keyboard.type('(a+b');
  await page.keyboard.press('Enter');
  await attendre(page, 6, QUESTION);
  await attendreLEtat(page, 'Expression incorrecte');
  await page.keyboard.type('n');
  await page.keyboard.press('Enter');
  await attendre(page, 8, FIN);
  await tableEt(page);
}

// A browser or a policy that refuses WebAssembly, or a program that could not be downloaded:
// one French line says so, in the terminal and the status line. Without JavaScript, the page
// says it needs it.
async function sansProgramme(navigateur, url) {
  const REFUS = 'Le navigateur refuse WebAssembly, dont le programme a besoin : il ne peut pas ' +
                'demarrer';
  const TELECHARGEMENT = 'Le programme n\'a pas pu etre telecharge : recharger la page';
  const cas = [
    ['WebAssembly refuse', REFUS, (page) => page.addInitScript(() => {
      WebAssembly.compile = () => Promise.reject(new Error('refuse par la politique'));
    })],
    ['sans WebAssembly', REFUS,
     (page) => page.addInitScript(() => { delete globalThis.WebAssembly; })],
    ['programme non telecharge', TELECHARGEMENT,
     (page) => page.route(/evalbool\.js$/, (requete) => requete.abort())],
  ];
  for (const [nom, message, preparer] of cas) {
    const contexte = await navigateur.newContext();
    const page = await contexte.newPage();
    await preparer(page);
    await page.goto(url);
    await attendre(page, 1, message, 10000);
    await attendreLEtat(page, message);
    console.log(`${nom} : ${message}`);
    await contexte.close();
  }
  const contexte = await navigateur.newContext({javaScriptEnabled: false});
  const page = await contexte.newPage();
  await page.goto(url);
  const ligne = page.locator('noscript p');
  const texte = await ligne.innerText();
  verifier(await ligne.isVisible() && texte.startsWith('Cette page a besoin de JavaScript'),
           `sans JavaScript, la page dit "${texte}"`);
  await contexte.close();
}

// The largest table, typed, is shown whole and kept whole in the history, from the banner on.
async function seizeVariables(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  // A line longer than the terminal is wide wraps onto row 4; Backspace goes back over the end
  // of the wrapped row, and what is typed again follows on.
  const longue = `${SEIZE}${'+'.repeat(20)}`;
  await page.keyboard.type(longue);
  const coupe = (await page.evaluate(() => window.terminal.cols)) - INVITE.length - 1;
  // Each wait is for the row that the echo changes last.
  await attendre(page, 4, longue.slice(coupe));
  await verifierEcran(page, {1: BANNIERE, 3: `${INVITE} ${longue.slice(0, coupe)}`});
  for (let k = coupe - 2; k < longue.length; ++k) await page.keyboard.press('Backspace');
  await attendre(page, 3, `${INVITE} ${longue.slice(0, coupe - 2)}`);
  await verifierEcran(page, {4: ''});
  await page.keyboard.type(SEIZE.slice(coupe - 2));
  await attendre(page, 3, `${INVITE} ${SEIZE.slice(0, coupe)}`);
  await attendre(page, 4, SEIZE.slice(coupe));
  const debut = await page.evaluate(() => performance.now());
  await page.keyboard.press('Enter');
  const fin = await attendre(page, -1, QUESTION, 60000);
  console.log(`table de 16 variables montree entiere : ${(fin - debut).toFixed(0)} ms ` +
              'apres Entree');
  await attendreLEtat(page, 'Table de verite de 16 variables : 65536 lignes', 30000);
  // Written without the screen reader mode, the table leaves it on for what comes next.
  await lecteurDEcran(page, [`|${' 1'.repeat(16)}  1 |`, QUESTION]);
  // The terminal keeps what a console keeps, its history and its screen full: the last lines
  // of what the program wrote, exactly. The copy control gives the whole table.
  const {lignes, capacite} = await page.evaluate(() => {
    const t = window.terminal.buffer.active;
    const lignes = [];
    for (let i = 0; i < t.length; ++i) lignes.push(t.getLine(i).translateToString(true).trimEnd());
    return {lignes, capacite: window.terminal.options.scrollback + window.terminal.rows};
  });
  const sortie = sortieDuProgramme(`${SEIZE}\n`).split('\n').map((ligne) => ligne.trimEnd());
  verifier(lignes.length === capacite, `${lignes.length} lignes gardees sur ${capacite}`);
  const attendues = sortie.slice(-lignes.length);
  const ecart = lignes.findIndex((ligne, k) => ligne !== attendues[k]);
  verifier(ecart < 0, `ligne ${ecart} gardee "${lignes[ecart]}" au lieu de "${attendues[ecart]}"`);
  await viderPressePapiers(page);
  await page.click('#copier');
  await attendreLEtat(page, 'Table de verite de 16 variables copiee', 30000);
  const table = `${sortie.slice(sortie.indexOf('Table de verite :') + 1, -2).join('\n')}\n`;
  verifier(await pressePapiers(page) === table, 'la table de 16 variables copiee entiere');
}

// Copy keys with a selection copy it and reach not the program, in a session and on the end
// screen, where neither they nor modifiers, selecting or control keys start a new session.
async function copier(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await tableEt(page);
  for (const touche of ['Control+c', 'Control+Shift+c', 'Control+Insert']) {
    await viderPressePapiers(page);
    await selectionner(page, 7, 14);
    await page.keyboard.press(touche);
    const copie = await pressePapiers(page);
    verifier(copie === TABLE.join('\n'), `${touche} a copie "${copie}"`);
    await verifierEcran(page, TABLE_ET);
  }
  await page.keyboard.type('n');
  await page.keyboard.press('Enter');
  await attendre(page, 18, FIN);
  await selectionner(page, 7, 14);
  for (const touche of ['Control+c', 'Control+a', 'Shift+ArrowLeft', 'Shift', 'Control',
                        'Escape', 'Control+d']) {
    await page.keyboard.press(touche);
  }
  await page.waitForTimeout(200);
  await verifierEcran(page, {...TABLE_ET, 16: `${QUESTION} n`, 18: FIN});
  await page.keyboard.press('Enter');
  await attendre(page, 3, INVITE);
}

// The controls give the program's own text: the last table's frame and rows, and the whole
// session without the clearing of the screen.
async function commandes(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await page.keyboard.type('(a+!b)');
  await page.keyboard.press('Enter');
  await attendre(page, 16, QUESTION);
  await page.keyboard.type('o');
  await page.keyboard.press('Enter');
  await attendre(page, 3, INVITE);
  await tableEt(page);
  await viderPressePapiers(page);
  await page.click('#copier');
  await attendreLEtat(page, 'Table de verite de 2 variables copiee', 30000);
  verifier(await pressePapiers(page) === `${TABLE.join('\n')}\n`, 'la table copiee');
  const [telechargement] = await Promise.all([page.waitForEvent('download'),
                                              page.click('#enregistrer')]);
  const texte = fs.readFileSync(await telechargement.path(), 'utf8');
  const attendu = sortieDuProgramme('(a+!b)\no\n(a.b)\n');
  verifier(telechargement.suggestedFilename() === 'evalbool-session.txt',
           `fichier ${telechargement.suggestedFilename()}`);
  verifier(texte === attendu, `session enregistree :\n${texte}\nau lieu de :\n${attendu}`);
}

// A phone: no sideways scrolling; text put in as a touch keyboard does, its Enter as the text
// "\n" or as the page's key, gives the table; the end of input by the page's key.
async function telephone(navigateur, url, erreurs) {
  const contexte = await navigateur.newContext(
      {viewport: {width: 412, height: 915}, hasTouch: true, isMobile: true, deviceScaleFactor: 2});
  const page = await ouvrir(contexte, erreurs);
  for (const [nom, entree] of [['Entree en texte', () => page.keyboard.insertText('\n')],
                               ['touche Entree', () => page.tap('#entree')]]) {
    await page.goto(url);
    await attendre(page, 3, INVITE);
    await sansDefilementLateral(page, 'telephone');
    await page.keyboard.insertText('(a.b)');
    await attendre(page, 3, `${INVITE} (a.b)`);
    await entree();
    await attendre(page, 16, QUESTION);
    await verifierEcran(page, TABLE_ET);
    console.log(`telephone, ${nom} : bon`);
  }
  await page.screenshot({path: path.join(sortie, 'telephone.png')});
  await page.keyboard.insertText('o\n');
  await attendre(page, 3, INVITE);
  await page.tap('#fin');
  await attendreLaLigne(page, FIN);
  await contexte.close();
}

// An Android phone's keyboard, as Chrome hands its keys to a page: each on-screen key a keydown
// of keyCode 229, its text, and a keyup 229, back to back; letters often composed first. The
// text must reach the program once and in order, whatever the mix.
function clavierAndroid(page, cdp) {
  const cle = (type, code = 229, key = 'Unidentified', text) =>
      cdp.send('Input.dispatchKeyEvent', {type, key, windowsVirtualKeyCode: code,
                                          nativeVirtualKeyCode: code, text});
  const entourer = async (action) => {
    await cle('keyDown');
    await action();
    await cle('keyUp');
  };
  const inserer = (texte) => entourer(() => cdp.send('Input.insertText', {text: texte}));
  const composer = (texte) => entourer(() => cdp.send(
      'Input.imeSetComposition', {text: texte, selectionStart: texte.length,
                                  selectionEnd: texte.length}));
  // A key of a physical keyboard, with its own code, as Android gives it too: a letter's code
  // is its capital's, '(' is Shift and 9, '.' the period key.
  const CODES = {'(': [57, 8], ')': [48, 8], '.': [190, 0]};
  const physique = (type, c) => {
    const [code, modifiers] = CODES[c] ?? [c.toUpperCase().charCodeAt(0), 0];
    return cdp.send('Input.dispatchKeyEvent', {type, key: c, windowsVirtualKeyCode: code,
                                               nativeVirtualKeyCode: code, modifiers,
                                               text: type === 'keyDown' ? c : undefined});
  };
  const entree = async () => {
    await cle('rawKeyDown', 13, 'Enter');
    await cle('char', 13, 'Enter', '\r');
    await cle('keyUp', 13, 'Enter');
  };
  return {inserer, composer, physique, entree};
}

const SEQUENCES_ANDROID = [
  {nom: 'touches 229 et leur texte', expression: '(a.b)', taper: async (c) => {
    for (const lettre of '(a.b)') await c.inserer(lettre);
    await c.entree();
  }},
  {nom: 'lettres composees, ponctuation directe', expression: '(a.b)', taper: async (c) => {
    for (const lettre of '(a.b)') {
      if (/[a-z]/.test(lettre)) {
        await c.composer(lettre);
        await c.inserer(lettre);  // the commit
      } else {
        await c.inserer(lettre);
      }
    }
    await c.entree();
  }},
  // Refused, as the native program refuses it: each word is one letter too many.
  {nom: 'un mot compose lettre par lettre', expression: '(ab.ba)', taper: async (c) => {
    await c.inserer('(');
    await c.composer('a');
    await c.composer('ab');
    await c.inserer('ab');
    await c.inserer('.');
    await c.composer('b');
    await c.composer('ba');
    await c.inserer('ba');
    await c.inserer(')');
    await c.entree();
  }},
  {nom: 'Entree et texte dans un seul envoi', expression: '(a.b)', taper: async (c) => {
    await c.inserer('(a.b)\n');
  }},
  {nom: 'clavier physique, deux touches a la fois', expression: '(a.b)', taper: async (c) => {
    for (const [un, deux] of [['(', 'a'], ['.', 'b']]) {
      await c.physique('keyDown', un);
      await c.physique('keyDown', deux);
      await c.physique('keyUp', un);
      await c.physique('keyUp', deux);
    }
    await c.inserer(')');
    await c.entree();
  }},
];

async function android(navigateur, url, erreurs) {
  const contexte = await navigateur.newContext(
      {viewport: {width: 412, height: 915}, hasTouch: true, isMobile: true, deviceScaleFactor: 2});
  const page = await ouvrir(contexte, erreurs);
  const cdp = await contexte.newCDPSession(page);
  const clavier = clavierAndroid(page, cdp);
  for (const sequence of SEQUENCES_ANDROID) {
    await page.goto(url);
    await attendre(page, 3, INVITE);
    await sequence.taper(clavier);
    await attendre(page, 3, `${INVITE} ${sequence.expression}`);
    const natif = sortieDuProgramme(`${sequence.expression}\n`);
    if (natif.includes('Expression incorrecte')) {
      await attendre(page, 5, 'Expression incorrecte');
    } else {
      await attendre(page, 6, 'Table de verite :');
    }
    console.log(`android, ${sequence.nom} : bon`);
  }
  // A letter still being composed when the page's Entree is tapped goes first, then the line
  // end; the composition's end, later, types nothing more.
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await clavier.inserer('!');
  await clavier.composer('a');
  await attendre(page, 3, `${INVITE} !a`);
  await page.tap('#entree');
  await attendre(page, 14, QUESTION);
  await verifierEcran(page, {3: `${INVITE} !a`, 8: '| a    |', 10: '| 0  1 |', 11: '| 1  0 |'});
  await clavier.inserer('a');
  await page.waitForTimeout(300);
  await verifierEcran(page, {14: QUESTION});
  await contexte.close();
}

// A paste of several lines: each line is shown behind the prompt that reads it, and the last,
// unfinished one behind the new prompt, where Backspace erases it and stops at the prompt.
async function coller(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await page.evaluate(() => navigator.clipboard.writeText('(a.b)\no\n((a+'));
  await page.keyboard.press('Control+v');
  await attendre(page, 3, `${INVITE} ((a+`);
  await verifierEcran(page, {1: BANNIERE, 4: '', 6: ''});
  for (let k = 0; k < 6; ++k) await page.keyboard.press('Backspace');
  await attendre(page, 3, INVITE);
  await page.keyboard.type('(a.b)');
  await page.keyboard.press('Enter');
  await attendre(page, 16, QUESTION);
  await verifierEcran(page, TABLE_ET);
}

// A short screen (a laptop at 200 % zoom): after the largest table, the question is in view.
async function ecranCourt(navigateur, url, erreurs) {
  const contexte = await navigateur.newContext(
      {viewport: {width: 683, height: 384}, deviceScaleFactor: 2});
  const page = await ouvrir(contexte, erreurs);
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await sansDefilementLateral(page, '683 x 384');
  await page.keyboard.type(SEIZE);
  await page.keyboard.press('Enter');
  await attendre(page, -1, QUESTION, 60000);
  const [colonne, rang] = await curseur(page);
  const ici = await cellule(page, colonne, rang);
  const hauteur = await page.evaluate(() => window.innerHeight);
  verifier(ici.y - ici.hauteur / 2 >= 0 && ici.y + ici.hauteur / 2 <= hauteur,
           `la question est a ${ici.y.toFixed(0)} px dans une fenetre de ${hauteur} px`);
  await contexte.close();
}

// The keyboard alone: Tab leaves the terminal for the page's controls and Shift+Tab comes back,
// each focus visible.
async function clavierSeul(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  const focus = () => page.evaluate(() => {
    const element = document.activeElement;
    const visible = element.closest('#terminal') || element;
    return {id: element.id || element.className, anneau: getComputedStyle(visible).outlineStyle};
  });
  const parcours = [];
  for (const touche of ['Tab', 'Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab',
                        'Shift+Tab']) {
    await page.keyboard.press(touche);
    parcours.push(await focus());
  }
  const ids = parcours.map((f) => f.id).join(' ');
  verifier(ids === 'entree fin copier enregistrer copier fin entree xterm-helper-textarea',
           `Tab et Shift+Tab : ${ids}`);
  verifier(parcours.every((f) => f.anneau !== 'none'), 'un focus sans anneau visible');
  await page.keyboard.type('(a.b)');
  await page.keyboard.press('Enter');
  await attendre(page, 16, QUESTION);
}

// What a screen reader is given: the terminal's text in the accessibility tree, which the
// terminal brings up to date within a second.
async function lecteurDEcran(page, attendus) {
  let arbre = '';
  for (let essai = 0; essai < 30; ++essai) {
    arbre = await page.locator('body').ariaSnapshot();
    const blancs = (texte) => texte.replace(/\s+/g, ' ');  // as the snapshot gives them
    if (attendus.every((texte) => blancs(arbre).includes(blancs(texte)))) return;
    await page.waitForTimeout(100);
  }
  verifier(false, `l'arbre d'accessibilite n'a pas ${attendus.join(', ')} :\n${arbre}`);
}

// axe-core's checks of WCAG 2.1 AA, on the screen as it is.
async function axe(page, ecranVu) {
  await page.addScriptTag({path: AXE});
  const resultats = await page.evaluate(() => window.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']},
  }));
  const fautes = resultats.violations.map(
      (v) => `${v.id} : ${v.nodes.map((n) => n.target).join(', ')}`);
  verifier(fautes.length === 0, `axe, ${ecranVu} :\n${fautes.join('\n')}`);
}

async function accessibilite(page, url) {
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await axe(page, 'invite');
  await tableEt(page);
  await lecteurDEcran(page, ['Table de verite :', '| 1 1  1 |', QUESTION, 'Saisie du terminal']);
  await axe(page, 'table');
  await page.click('#copier');
  await page.focus('#enregistrer');
  await axe(page, 'commandes');
  await page.keyboard.press('Shift+Tab');
  await page.focus('.xterm-helper-textarea');
  await page.keyboard.type('n');
  await page.keyboard.press('Enter');
  await attendre(page, 18, FIN);
  await axe(page, 'fin');
}

// Light or dark as the system asks, each checked by axe; in forced colours, the cursor and the
// text still show (their cells differ from an empty one on the screen).
async function couleurs(navigateur, url, erreurs) {
  const fonds = [];
  for (const colorScheme of ['light', 'dark']) {
    const contexte = await navigateur.newContext({colorScheme});
    const page = await ouvrir(contexte, erreurs);
    await page.goto(url);
    await attendre(page, 3, INVITE);
    await axe(page, colorScheme);
    fonds.push(await page.evaluate(() => [getComputedStyle(document.body).backgroundColor,
                                          window.terminal.options.theme.background]));
    await contexte.close();
  }
  verifier(fonds[0][0] !== fonds[1][0] && fonds[0][1] !== fonds[1][1],
           `les memes couleurs en clair et en sombre : ${fonds}`);
  const contexte = await navigateur.newContext({forcedColors: 'active'});
  const page = await ouvrir(contexte, erreurs);
  await page.goto(url);
  await attendre(page, 3, INVITE);
  const image = async (colonne, rang) => {
    const c = await cellule(page, colonne, rang);
    return page.screenshot({clip: {x: c.x - c.largeur / 2, y: c.y - c.hauteur / 2,
                                   width: c.largeur, height: c.hauteur}});
  };
  const vide = await image(60, 10);
  verifier(!vide.equals(await image(INVITE.length + 2, 3)),
           'curseur invisible en couleurs forcees');
  verifier(!vide.equals(await image(1, 3)), 'texte invisible en couleurs forcees');
  // Nothing but the terminal's own drawing: the rows kept for the screen reader do not show.
  await tableEt(page);
  const terminal = page.locator('#terminal');
  const avec = await terminal.screenshot();
  await page.addStyleTag({content: '.xterm-accessibility { display: none !important; }'});
  await page.evaluate(() => new Promise((dessinee) => {
    requestAnimationFrame(() => requestAnimationFrame(dessinee));
  }));
  verifier(avec.equals(await terminal.screenshot()),
           'les rangees du lecteur d\'ecran se voient en couleurs forcees');
  await contexte.close();
}

// Offline: once the worker has kept the site, the page opens and works with the server gone.
async function horsLigne(navigateur, erreurs) {
  const serveur = await servir();
  const contexte = await navigateur.newContext();
  const page = await ouvrir(contexte, erreurs);
  try {
    await page.goto(serveur.url);
    await attendre(page, 3, INVITE);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  } finally {
    process.kill(serveur.pid);
  }
  await page.waitForTimeout(200);
  await page.reload();
  await attendre(page, 3, INVITE);
  await tableEt(page);
  await contexte.close();
}

// The site as a teacher puts a version of it on the web space, its files dated a day back (the
// ZIP's are dated from the commit): each text file ends with a comment naming the version, and
// the offline worker's cache is named after it.
function poserLaVersion(dossier, version) {
  const hier = new Date(Date.now() - 24 * 3600 * 1000);
  for (const nom of fs.readdirSync(site)) {
    let octets = fs.readFileSync(path.join(site, nom));
    if (/\.(html|css|js)$/.test(nom)) {
      const fin = nom.endsWith('.html') ? `<!-- version ${version} -->` :
                                          `/* version ${version} */`;
      const texte = octets.toString('utf8')
                        .replace(/'evalbool-([0-9.]+)'/, `'evalbool-$1-${version}'`) + `${fin}\n`;
      octets = Buffer.from(texte);
    }
    fs.writeFileSync(path.join(dossier, nom), octets);
    fs.utimesSync(path.join(dossier, nom), hier, hier);
  }
}

// A visit as a student makes one: the page opened, used a few seconds, closed. Gives the
// versions of the files the page got, from the network or from the offline worker.
async function visiter(contexte, url, erreurs) {
  const page = await ouvrir(contexte, erreurs);
  const lectures = [];
  page.on('response', (reponse) => {
    if (/\.(html|css|js)$/.test(new URL(reponse.url()).pathname)) lectures.push(reponse.text());
  });
  await page.goto(url);
  await attendre(page, 3, INVITE);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(3000);
  await page.close();
  const versions = (await Promise.all(lectures)).map((texte) => /version (\w+)/.exec(
      texte.slice(-40))?.[1] ?? '?');
  return [...new Set(versions)].sort().join(' ');
}

// A new version put on a plain web space whose files are a day old, which the HTTP cache holds
// fresh for hours: the first visit with the network after it may still show the old version,
// whole, and the second shows the new one whole.
async function miseAJour(navigateur, erreurs) {
  const dossier = fs.mkdtempSync(path.join(require('os').tmpdir(), 'evalbool-site-'));
  poserLaVersion(dossier, 'A');
  const serveur = await servir(dossier);
  const contexte = await navigateur.newContext();
  try {
    const vues = [await visiter(contexte, serveur.url, erreurs)];
    vues.push(await visiter(contexte, serveur.url, erreurs));
    poserLaVersion(dossier, 'B');
    vues.push(await visiter(contexte, serveur.url, erreurs));
    vues.push(await visiter(contexte, serveur.url, erreurs));
    console.log(`versions vues, visite par visite : ${vues.join(', ')}`);
    verifier(vues[0] === 'A' && vues[1] === 'A', `avant la nouvelle version : ${vues}`);
    verifier(vues[2] === 'A' || vues[2] === 'B', `premiere visite apres : ${vues[2]}`);
    verifier(vues[3] === 'B', `deuxieme visite apres la nouvelle version : ${vues[3]}`);
  } finally {
    await contexte.close();
    process.kill(serveur.pid);
    fs.rmSync(dossier, {recursive: true, force: true});
  }
}

async function depuisLeDisque(page) {
  await page.goto(`file://${path.resolve(site, 'index.html')}`);
  await attendre(page, 3, INVITE);
  await tableEt(page);
}

function transfert() {
  let brut = 0;
  let comprime = 0;
  // The page's own files: its text, its styles and the scripts that it loads.
  const fichiers = fs.readFileSync(path.join(site, '..', 'fichiers_du_site.txt'), 'utf8');
  const page = fichiers.split('\n').filter((nom) => /\.(html|css|js)$/.test(nom));
  for (const nom of page.filter((nom) => nom !== 'hors_ligne.js')) {
    const octets = fs.readFileSync(path.join(site, nom));
    brut += octets.length;
    comprime += zlib.gzipSync(octets, {level: 9}).length;
  }
  console.log(`transfert de la page : ${(brut / 1024).toFixed(0)} Kio, ` +
              `${(comprime / 1024).toFixed(0)} Kio avec gzip`);
}

// A page of its own context whose errors are gathered.
async function ouvrir(contexte, erreurs) {
  const page = await contexte.newPage();
  page.on('pageerror', (erreur) => erreurs.push(`${erreur}`));
  page.on('console', (m) => m.type() === 'error' && erreurs.push(m.text()));
  return page;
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
    const contexte = await navigateur.newContext({viewport: {width: 1280, height: 800}});
    await contexte.grantPermissions(['clipboard-read', 'clipboard-write'],
                                    {origin: new URL(serveur.url).origin});
    const page = await ouvrir(contexte, erreurs);
    const url = serveur.url;
    for (const [nom, etape] of [['session', () => sessionDUnePersonne(page, url)],
                                ['Ctrl-D', () => finsDEntree(page)],
                                ['liens', () => liens(page, url)],
                                ['etat et ecran de fin', () => etatEtFin(page, url)],
                                ['sans programme', () => sansProgramme(navigateur, url)],
                                ['16 variables', () => seizeVariables(page, url)],
                                ['copier', () => copier(page, url)],
                                ['commandes', () => commandes(page, url)],
                                ['coller', () => coller(page, url)],
                                ['clavier seul', () => clavierSeul(page, url)],
                                ['accessibilite', () => accessibilite(page, url)],
                                ['telephone', () => telephone(navigateur, url, erreurs)],
                                ['android', () => android(navigateur, url, erreurs)],
                                ['ecran court', () => ecranCourt(navigateur, url, erreurs)],
                                ['couleurs', () => couleurs(navigateur, url, erreurs)],
                                ['hors ligne', () => horsLigne(navigateur, erreurs)],
                                ['mise a jour', () => miseAJour(navigateur, erreurs)],
                                ['file://', () => depuisLeDisque(page)]]) {
      await etape();
      console.log(`${nom} : bon`);
    }
    await page.goto(url);
    await attendre(page, 3, INVITE);
    await tableEt(page);
    await page.screenshot({path: path.join(sortie, 'portable.png')});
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
