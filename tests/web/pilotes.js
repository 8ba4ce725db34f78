// The drivers of the three engines that students have, each behind the same few actions, for
// the browser tests and the page's figures, and what those share besides: the static server,
// the process tree, the program's own output, functions run in the page. Playwright for
// Chromium, puppeteer-core over
// WebDriver BiDi for Firefox ESR, selenium-webdriver over WebKitWebDriver for WebKitGTK's
// MiniBrowser (which needs an X screen: xvfb-run). Each starts Debian's browser; none is
// downloaded. A missing browser, driver or package ends the process with status 77, naming it.
'use strict';

const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');

function sauter(quoi) {
  console.log(`${quoi} : essai saute`);
  process.exit(77);
}

function commande(nom, paquet) {
  try {
    return execFileSync('sh', ['-c', `command -v ${nom}`], {encoding: 'utf8'}).trim();
  } catch (erreur) {
    return sauter(`${nom} manque (paquet Debian ${paquet})`);
  }
}

function paquetNpm(nom) {
  try {
    return require(nom);
  } catch (erreur) {
    return sauter(`${nom} manque (paquet npm, installe par npm ci)`);
  }
}

// Each adapter starts its browser at the given size, saving downloads in telechargements, and
// gives the same few actions. Keys are named as Playwright names them ('Control+d').

// A drag of the mouse from de to a, as Playwright's and puppeteer's mice both make it.
async function glisserALaSouris(souris, de, a) {
  await souris.move(de.x, de.y);
  await souris.down();
  await souris.move(a.x, a.y, {steps: 5});
  await souris.up();
}

// A static server of the folder on 127.0.0.1, on a port the system chooses. Like a school's
// plain web space, it sends the files' dates and no cache headers.
function servir(dossier) {
  return new Promise((resolu, rejete) => {
    const serveur = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                      '--directory', dossier],
                          {stdio: ['ignore', 'pipe', 'ignore']});
    serveur.stdout.on('data', (texte) => {
      const port = /port (\d+)/.exec(texte.toString());
      if (port) {
        resolu({serveur, pid: serveur.pid, url: `http://127.0.0.1:${port[1]}/index.html`});
      }
    });
    serveur.on('exit', () => rejete(new Error('le serveur s\'est arrete')));
  });
}

// The processes started by this one, at any depth, this one left out.
function descendants() {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((nom) => /^\d+$/.test(nom))) {
    try {
      parents.set(pid, fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
    } catch (erreur) {
      // a process that has gone meanwhile
    }
  }
  const trouves = new Set([String(process.pid)]);
  for (let encore = true; encore;) {
    encore = false;
    for (const [pid, parent] of parents) {
      if (trouves.has(parent) && !trouves.has(pid)) encore = trouves.add(pid);
    }
  }
  trouves.delete(String(process.pid));
  return [...trouves];
}

// What the program itself writes for this input, under node, from the site's own build (the
// runner beside the site folder).
function sortieDuProgramme(site, entree) {
  return execFileSync('node', [path.join(site, '..', 'executer.js'), site],
                      {input: entree, encoding: 'utf8', maxBuffer: 16 << 20});
}

// In the page: the rows of the screen, from 1, as the terminal holds them, blanks at their ends
// left out: the terminal's text, not the screen's pixels, which a downloads bar may take rows
// from. For the drivers' evaluate.
function lignesDeLEcran() {
  const tampon = window.terminal.buffer.active;
  const lignes = [''];
  for (let i = 0; i < window.terminal.rows; ++i) {
    const ligne = tampon.getLine(tampon.viewportY + i);
    lignes.push(ligne ? ligne.translateToString(true).trimEnd() : '');
  }
  return lignes;
}

// In the page: whether the screen holds a line that reads texte once its wrapped rows are
// joined.
function aLaLigne(texte) {
  const tampon = window.terminal.buffer.active;
  let ligne = '';
  for (let i = 0; i < window.terminal.rows; ++i) {
    const rangee = tampon.getLine(tampon.viewportY + i);
    ligne = (rangee.isWrapped ? ligne : '') + rangee.translateToString(false);
    if (ligne.trimEnd() === texte) return true;
  }
  return false;
}

// For the page's figures, set in the page before its own scripts: the page's clock at the first
// frame whose screen shows the prompt, in window.evalboolInvite. A poll of the driver's own
// would first compile the script the driver injects into the page, on the page's thread and
// before the prompt (16 ms at full speed, 80 ms slowed, in Chromium).
function noterLInvite() {
  const regarder = () => {
    const t = window.terminal?.buffer?.active;  // window.terminal is first the element's id
    const ligne = t?.getLine(t.viewportY + 2);
    if (ligne && ligne.translateToString(true).startsWith('Entrer')) {
      window.evalboolInvite = performance.now();
    } else {
      requestAnimationFrame(regarder);
    }
  };
  requestAnimationFrame(regarder);
}

// A page of the terminal alone in the folder, with the site's terminal, its default options and
// the text given, the program's before its first read; tete goes first in its head.
function terminalSeul(dossier, site, texte, tete = '') {
  for (const nom of ['xterm.js', 'xterm.css']) {
    fs.copyFileSync(path.join(site, nom), path.join(dossier, nom));
  }
  fs.writeFileSync(path.join(dossier, 'index.html'), `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8">${tete}<title>Terminal seul</title>
<link rel="stylesheet" href="xterm.css"></head>
<body><div id="boite"></div><script src="xterm.js"></script><script>
window.terminal = new Terminal({convertEol: true});
window.terminal.open(document.getElementById('boite'));
window.terminal.write(${JSON.stringify(texte)});
</script></body></html>
`);
}

const ARGUMENTS_CHROMIUM = ['--disable-gpu', '--disable-quic', '--no-first-run',
                            '--disable-background-networking', '--disable-component-update',
                            '--disable-sync'];

async function chromium(telechargements, {largeur, hauteur}) {
  const playwright = paquetNpm('playwright-core');
  const navigateur = await playwright.chromium.launch({
    executablePath: process.env.EVALBOOL_CHROMIUM || commande('chromium', 'chromium'),
    args: ARGUMENTS_CHROMIUM,
  });
  const contexte = await navigateur.newContext({viewport: {width: largeur, height: hauteur},
                                                acceptDownloads: true});
  const page = await contexte.newPage();
  return {
    version: `Chromium ${navigateur.version()}`,
    aller: (url) => page.goto(url),
    recharger: () => page.reload(),
    evaluer: (fonction, argument) => page.evaluate(fonction, argument),
    taper: (texte) => page.keyboard.type(texte),
    touche: (nom) => page.keyboard.press(nom),
    cliquer: (selecteur) => page.click(selecteur),
    glisser: (de, a) => glisserALaSouris(page.mouse, de, a),
    async enregistrer(selecteur) {
      const [telechargement] = await Promise.all([page.waitForEvent('download'),
                                                  page.click(selecteur)]);
      await telechargement.saveAs(path.join(telechargements, telechargement.suggestedFilename()));
    },
    fermer: () => navigateur.close(),
  };
}

// Firefox's downloads go to the folder without a dialog, and its downloads panel, which would
// take the focus from the page, stays closed.
async function firefox(telechargements, {largeur, hauteur}) {
  const puppeteer = paquetNpm('puppeteer-core');
  const navigateur = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.EVALBOOL_FIREFOX || commande('firefox-esr', 'firefox-esr'),
    headless: true,
    extraPrefsFirefox: {
      'browser.download.dir': telechargements,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.alwaysOpenPanel': false,
      'browser.download.panel.shown': true,
      'browser.download.start_downloads_in_tmp_dir': false,
    },
  });
  const page = await navigateur.newPage();
  await page.setViewport({width: largeur, height: hauteur});
  const clavier = page.keyboard;
  return {
    version: `Firefox ${(await navigateur.version()).replace(/^firefox\//, '')}`,
    aller: (url) => page.goto(url),
    recharger: () => page.reload(),
    evaluer: (fonction, argument) => page.evaluate(fonction, argument),
    taper: (texte) => clavier.type(texte),
    async touche(nom) {
      const parties = nom.split('+');
      const touche = parties.pop();
      for (const modificateur of parties) await clavier.down(modificateur);
      await clavier.press(touche);
      for (const modificateur of parties.reverse()) await clavier.up(modificateur);
    },
    cliquer: (selecteur) => page.click(selecteur),
    glisser: (de, a) => glisserALaSouris(page.mouse, de, a),
    enregistrer: (selecteur) => page.click(selecteur),
    fermer: () => navigateur.close(),
  };
}

// MiniBrowser saves a download in its home folder, which is the run's own.
async function webkit(telechargements, {largeur, hauteur}) {
  const {Builder, Key, Origin} = paquetNpm('selenium-webdriver');
  commande('WebKitWebDriver', 'webkit2gtk-driver');
  const miniBrowser = process.env.EVALBOOL_MINIBROWSER ||
                      '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  if (!fs.existsSync(miniBrowser)) {
    sauter(`${miniBrowser} manque (paquet Debian webkit2gtk-driver)`);
  }
  if (!process.env.DISPLAY) sauter('pas d\'ecran X : lancer sous xvfb-run (paquet Debian xvfb)');
  const port = 4400 + (process.pid % 500);
  const pilote = spawn('WebKitWebDriver', [`--port=${port}`],
                       {stdio: 'ignore', env: {...process.env, HOME: telechargements}});
  let conduite = null;
  for (let essai = 0; conduite === null && essai < 50; ++essai) {
    await new Promise((attente) => setTimeout(attente, 100));
    conduite = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      'browserName': 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']},
    }).build().catch(() => null);
  }
  if (conduite === null) throw new Error('WebKitWebDriver ne repond pas');
  const d = conduite;
  await d.manage().window().setRect({width: largeur, height: hauteur});
  const CLES = {Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Tab: Key.TAB, Control: Key.CONTROL,
                Shift: Key.SHIFT, Insert: Key.INSERT};
  return {
    version: `WebKitGTK ${(await d.getCapabilities()).get('browserVersion')}`,
    aller: (url) => d.get(url),
    recharger: () => d.navigate().refresh(),
    evaluer: (fonction, argument) => d.executeScript(fonction, argument),
    taper: (texte) => d.actions().sendKeys(texte).perform(),
    async touche(nom) {
      const parties = nom.split('+').map((partie) => CLES[partie] || partie);
      const touche = parties.pop();
      let actions = d.actions();
      for (const modificateur of parties) actions = actions.keyDown(modificateur);
      actions = actions.sendKeys(touche);
      for (const modificateur of parties.reverse()) actions = actions.keyUp(modificateur);
      await actions.perform();
    },
    cliquer: async (selecteur) => (await d.findElement({css: selecteur})).click(),
    glisser: (de, a) => d.actions()
        .move({x: Math.round(de.x), y: Math.round(de.y), origin: Origin.VIEWPORT}).press()
        .move({x: Math.round(a.x), y: Math.round(a.y), origin: Origin.VIEWPORT, duration: 200})
        .release().perform(),
    enregistrer: async (selecteur) => (await d.findElement({css: selecteur})).click(),
    async fermer() {
      await d.quit();
      pilote.kill();
    },
  };
}

module.exports = {chromium, firefox, webkit, sauter, commande, paquetNpm, servir, descendants,
                  sortieDuProgramme, lignesDeLEcran, aLaLigne, noterLInvite, terminalSeul};
