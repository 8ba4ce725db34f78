// The drivers of the three engines that students have, each behind the same few actions, for
// the browser tests and the page's figures, and what those share besides: the static server,
// the process tree, the program's own output, what the page shows. Playwright for Chromium,
// puppeteer-core over WebDriver BiDi for Firefox ESR, selenium-webdriver over WebKitWebDriver
// for WebKitGTK's MiniBrowser (which needs an X screen: xvfb-run). Each starts Debian's browser;
// none is downloaded. A missing browser, driver or package ends the process with status 77,
// naming it.
'use strict';

const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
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

// What an engine cannot do, which a case that needs it reports instead of running.
class NonDisponible extends Error {}

// ---- Each engine: moteur(telechargements) gives {version, onglet(options), fermer()}. A tab
// of the given options: largeur and hauteur (CSS px), echelle (device pixels per CSS px, as a
// zoom gives), tactile (a phone's touch screen), couleurs ('light' or 'dark'), contraste
// ('forced', forced colours), javascript (false for none), police (the browser's font size, in
// px). Its actions: aller, partir(url) (to the page, without waiting for it to load), recharger,
// evaluer(fonction, argument), taper(texte), touche(nom, as
// Playwright names keys: 'Control+d'), cliquer(selecteur), glisser(de, a) with the mouse,
// enregistrer(selecteur) a download into telechargements, toucher(selecteur) a tap (a click
// where the driver has no touch), sansTouche(texte) as dictation or an input method puts text
// in, erreurs() the page's uncaught errors since the last call (none told by WebKit's driver),
// and where the engine can: pdf() (the page printed), doigt(de, a) (a swipe that scrolls) and
// cdp (Chromium's DevTools protocol). Options or actions an engine lacks throw NonDisponible.

const ARGUMENTS_CHROMIUM = ['--disable-gpu', '--disable-quic', '--no-first-run',
                            '--disable-background-networking', '--disable-component-update',
                            '--disable-sync'];

// A drag of the mouse from de to a, as Playwright's and puppeteer's mice both make it.
async function glisserALaSouris(souris, de, a) {
  await souris.move(de.x, de.y);
  await souris.down();
  await souris.move(a.x, a.y, {steps: 5});
  await souris.up();
}

// Text put in without a key, as dictation, handwriting or an emoji panel do: the browser's own
// editing inserts it in the focused field, with its input events and no key.
function insererSansTouche(texte) {
  document.execCommand('insertText', false, texte);
}

async function chromium(telechargements) {
  const playwright = paquetNpm('playwright-core');
  const navigateur = await playwright.chromium.launch({
    executablePath: process.env.EVALBOOL_CHROMIUM || commande('chromium', 'chromium'),
    args: ARGUMENTS_CHROMIUM,
  });
  async function onglet(options = {}) {
    const contexte = await navigateur.newContext({
      viewport: {width: options.largeur || 1280, height: options.hauteur || 800},
      deviceScaleFactor: options.echelle || 1, hasTouch: Boolean(options.tactile),
      isMobile: Boolean(options.tactile), colorScheme: options.couleurs || 'light',
      forcedColors: options.contraste === 'forced' ? 'active' : 'none',
      javaScriptEnabled: options.javascript !== false, acceptDownloads: true,
    });
    await contexte.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await contexte.newPage();
    const erreurs = [];
    page.on('pageerror', (erreur) => erreurs.push(`${erreur}`));
    const cdp = await contexte.newCDPSession(page);
    if (options.police) {
      await cdp.send('Page.setFontSizes', {fontSizes: {standard: options.police,
                                                       fixed: options.police}});
    }
    return {
      page, cdp,
      aller: (url) => page.goto(url),
      partir: (url) => page.goto(url, {waitUntil: 'commit'}),
      recharger: () => page.reload(),
      evaluer: (fonction, argument) => page.evaluate(fonction, argument),
      taper: (texte) => page.keyboard.type(texte),
      touche: (nom) => page.keyboard.press(nom),
      cliquer: (selecteur) => page.click(selecteur),
      toucher: (selecteur) => page.tap(selecteur),
      glisser: (de, a) => glisserALaSouris(page.mouse, de, a),
      sansTouche: (texte) => page.keyboard.insertText(texte),
      erreurs: () => erreurs.splice(0),
      async enregistrer(selecteur) {
        const [telechargement] = await Promise.all([page.waitForEvent('download'),
                                                    page.click(selecteur)]);
        await telechargement.saveAs(path.join(telechargements,
                                              telechargement.suggestedFilename()));
      },
      pdf: () => page.pdf({printBackground: true}),
      async doigt(de, a) {
        const point = (p) => [{x: p.x, y: p.y, id: 1}];
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(de)});
        for (let k = 1; k <= 10; ++k) {
          const p = {x: de.x + (a.x - de.x) * k / 10, y: de.y + (a.y - de.y) * k / 10};
          await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(p)});
        }
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      },
      fermer: () => contexte.close(),
    };
  }
  return {version: `Chromium ${navigateur.version()}`, onglet, fermer: () => navigateur.close()};
}

// Firefox's downloads go to the folder without a dialog, and its downloads panel, which would
// take the focus from the page, stays closed. The colours, the forced colours, JavaScript and
// the font size are the browser's preferences: a tab that wants them has a browser of its own.
function preferencesFirefox(telechargements, options) {
  const preferences = {
    'browser.download.dir': telechargements,
    'browser.download.folderList': 2,
    'browser.download.useDownloadDir': true,
    'browser.download.alwaysOpenPanel': false,
    'browser.download.panel.shown': true,
    'browser.download.start_downloads_in_tmp_dir': false,
    'layout.css.prefers-color-scheme.content-override': options.couleurs === 'dark' ? 0 : 1,
  };
  if (options.contraste === 'forced') preferences['browser.display.document_color_use'] = 2;
  if (options.javascript === false) preferences['javascript.enabled'] = false;
  if (options.police) preferences['font.size.variable.x-western'] = options.police;
  return preferences;
}

// Firefox reports a load that a navigation cuts while a service worker delivers it as an error
// of the page, though nothing of it reaches the user. The icon, asked for after the first screen,
// is the one load a case leaves behind: a page that the worker serves is left once its icon has
// come, or after two seconds if it never does (the page's own errors then say why).
function iconeVenue() {
  const icone = document.querySelector('link[rel=icon]');
  if (!icone || !navigator.serviceWorker || !navigator.serviceWorker.controller) return true;
  const venue = () => performance.getEntriesByName(icone.href).some((e) => e.responseEnd > 0);
  return new Promise((fin) => {
    const depart = Date.now();
    (function voir() {
      if (venue() || Date.now() - depart > 2000) fin(true);
      else setTimeout(voir, 20);
    })();
  });
}

async function firefox(telechargements) {
  const puppeteer = paquetNpm('puppeteer-core');
  const executable = process.env.EVALBOOL_FIREFOX || commande('firefox-esr', 'firefox-esr');
  const lancer = (options) => puppeteer.launch({
    browser: 'firefox', executablePath: executable, headless: true,
    extraPrefsFirefox: preferencesFirefox(telechargements, options),
  });
  const navigateur = await lancer({});
  async function onglet(options = {}) {
    const propre = options.couleurs || options.contraste || options.javascript === false ||
                   options.police;
    const sien = propre ? await lancer(options) : null;
    const contexte = await (sien || navigateur).createBrowserContext();
    const page = await contexte.newPage();
    const erreurs = [];
    page.on('pageerror', (erreur) => erreurs.push(`${erreur}`));
    await page.setViewport({width: options.largeur || 1280, height: options.hauteur || 800,
                            deviceScaleFactor: options.echelle || 1,
                            hasTouch: Boolean(options.tactile)});
    const clavier = page.keyboard;
    // A navigation that leaves the page once its icon has come; a page that is still arriving,
    // or already going, has nothing to wait for.
    const apresLIcone = (naviguer) => async (...valeurs) => {
      await page.evaluate(iconeVenue).catch(() => {});
      return naviguer(...valeurs);
    };
    return {
      page,
      aller: apresLIcone((url) => page.goto(url)),
      // The navigation's end, which comes once the page has loaded, is nobody's.
      partir: apresLIcone((url) => void page.goto(url).catch(() => {})),
      recharger: apresLIcone(() => page.reload()),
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
      toucher: (selecteur) => page.tap(selecteur),
      glisser: (de, a) => glisserALaSouris(page.mouse, de, a),
      sansTouche: (texte) => page.evaluate(insererSansTouche, texte),
      erreurs: () => erreurs.splice(0),
      enregistrer: (selecteur) => page.click(selecteur),
      pdf: () => page.pdf({printBackground: true}),
      async fermer() {
        await contexte.close();
        if (sien) await sien.close();
      },
    };
  }
  return {version: `Firefox ${(await navigateur.version()).replace(/^firefox\//, '')}`, onglet,
          fermer: () => navigateur.close()};
}

// A port that nothing listens on, for a driver to take at once.
function portLibre() {
  return new Promise((libre, echec) => {
    const essai = net.createServer().once('error', echec);
    essai.listen(0, '127.0.0.1', () => {
      const {port} = essai.address();
      essai.close(() => libre(port));
    });
  });
}

// MiniBrowser saves a download in its home folder, which is the run's own. Each tab is a window
// of its own, a browser started by WebKitWebDriver with the options as its arguments.
async function webkit(telechargements) {
  const {Builder, Key, Origin} = paquetNpm('selenium-webdriver');
  commande('WebKitWebDriver', 'webkit2gtk-driver');
  const miniBrowser = process.env.EVALBOOL_MINIBROWSER ||
                      '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  if (!fs.existsSync(miniBrowser)) {
    sauter(`${miniBrowser} manque (paquet Debian webkit2gtk-driver)`);
  }
  if (!process.env.DISPLAY) sauter('pas d\'ecran X : lancer sous xvfb-run (paquet Debian xvfb)');
  const CLES = {Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Tab: Key.TAB, Control: Key.CONTROL,
                Shift: Key.SHIFT, Alt: Key.ALT, Meta: Key.META, Insert: Key.INSERT,
                Delete: Key.DELETE, Escape: Key.ESCAPE, Home: Key.HOME, End: Key.END,
                ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP,
                ArrowDown: Key.ARROW_DOWN, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN};
  // A driver holds one session: each window has a driver of its own, on a port that the system
  // has just found free, so that runs side by side do not pick the same one.
  async function session(arguments_) {
    const port = await portLibre();
    const pilote = spawn('WebKitWebDriver', [`--port=${port}`],
                         {stdio: 'ignore', env: {...process.env, HOME: telechargements}});
    for (let essai = 0; essai < 50; ++essai) {
      await new Promise((attente) => setTimeout(attente, 100));
      const conduite = await new Builder().usingServer(`http://127.0.0.1:${port}`)
          .withCapabilities({
            'browserName': 'MiniBrowser',
            'webkitgtk:browserOptions': {binary: miniBrowser,
                                         args: ['--automation', ...arguments_]},
          }).build().catch(() => null);
      if (conduite !== null) {
        const quitter = conduite.quit.bind(conduite);
        conduite.quit = () => quitter().finally(() => pilote.kill());
        return conduite;
      }
    }
    pilote.kill();
    throw new Error('WebKitWebDriver ne repond pas');
  }
  const premiere = await session([]);
  const version = (await premiere.getCapabilities()).get('browserVersion');
  async function onglet(options = {}) {
    if (options.echelle && options.echelle !== 1) throw new NonDisponible('pas de zoom');
    if (options.contraste) throw new NonDisponible('pas de couleurs forcees');
    if (options.police) throw new NonDisponible('pas de taille de police du navigateur');
    const arguments_ = [];
    if (options.couleurs === 'dark') arguments_.push('--dark-mode');
    if (options.javascript === false) arguments_.push('--enable-javascript=false');
    const d = arguments_.length === 0 ? premiere : await session(arguments_);
    await d.manage().window().setRect({width: options.largeur || 1280,
                                       height: options.hauteur || 800});
    return {
      aller: (url) => d.get(url),
      // WebKitWebDriver answers no command while a page loads.
      partir: async () => {
        throw new NonDisponible('le pilote attend que la page ait fini d\'arriver');
      },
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
      toucher: async (selecteur) => (await d.findElement({css: selecteur})).click(),
      glisser: (de, a) => d.actions()
          .move({x: Math.round(de.x), y: Math.round(de.y), origin: Origin.VIEWPORT}).press()
          .move({x: Math.round(a.x), y: Math.round(a.y), origin: Origin.VIEWPORT, duration: 200})
          .release().perform(),
      sansTouche: (texte) => d.executeScript(insererSansTouche, texte),
      erreurs: () => [],
      enregistrer: async (selecteur) => (await d.findElement({css: selecteur})).click(),
      pdf() {
        throw new NonDisponible('pas d\'impression par WebKitWebDriver');
      },
      async fermer() {
        if (d !== premiere) await d.quit();
      },
    };
  }
  return {
    version: `WebKitGTK ${version}`, onglet,
    fermer: () => premiere.quit(),
  };
}

// ---- What the tests and the figures share.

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

// A server of the folder on 127.0.0.1 in this process, on a port the system chooses, for answers
// that a static server cannot give (late, slow, cut): repondre(reponse, fichier) answers each
// request, fichier the path that it names in the folder (its index.html for the folder itself).
// {url, fermer}.
function servirDIci(dossier, repondre) {
  const serveur = http.createServer((requete, reponse) => {
    const nom = decodeURIComponent(new URL(requete.url, 'http://ici').pathname).slice(1);
    repondre(reponse, path.join(dossier, nom || 'index.html'));
  });
  return new Promise((pret) => serveur.listen(0, '127.0.0.1', () => pret({
    url: `http://127.0.0.1:${serveur.address().port}/index.html`,
    fermer: () => serveur.close(),
  })));
}

// The answer of such a server begun: a 404 for a file that is not the folder's (null), else the
// head, the file's type and entetes, and the file's bytes, which the caller sends.
function commencerLaReponse(reponse, dossier, fichier, entetes = {}) {
  if (!fichier.startsWith(path.join(dossier, path.sep)) || !fs.existsSync(fichier)) {
    reponse.writeHead(404).end();
    return null;
  }
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.png': 'image/png', '.webmanifest': 'application/manifest+json'};
  const type = types[path.extname(fichier)] ?? 'application/octet-stream';
  reponse.writeHead(200, {'Content-Type': type, ...entetes});
  return fs.readFileSync(fichier);
}

// The processes started by this one, at any depth, this one left out; with de, those started by
// the processes of de, at any depth, and these.
function descendants(de = [process.pid]) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((nom) => /^\d+$/.test(nom))) {
    try {
      parents.set(pid, fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
    } catch (erreur) {
      // a process that has gone meanwhile
    }
  }
  const trouves = new Set(de.map(String));
  for (let encore = true; encore;) {
    encore = false;
    for (const [pid, parent] of parents) {
      if (trouves.has(parent) && !trouves.has(pid)) encore = trouves.add(pid);
    }
  }
  trouves.delete(String(process.pid));
  return [...trouves];
}

// The site folder the page's figures compare it with: the one given, or the site of eabe028,
// the page whose first screen waited for the program, built from git beside SITE by
// bench/site_de_reference.sh.
function siteDeReference(site, donne) {
  if (donne) return path.resolve(donne);
  const dossier = path.join(site, '..', 'reference-eabe028');
  execFileSync('bash', [path.join(__dirname, '..', '..', 'bench', 'site_de_reference.sh'),
                        'eabe028', dossier], {stdio: 'inherit'});
  return path.join(dossier, 'site');
}

// What the program itself writes for this input, under node, from the site's own build (the
// runner beside the site folder).
function sortieDuProgramme(site, entree) {
  return execFileSync('node', [path.join(site, '..', 'executer.js'), site],
                      {input: entree, encoding: 'utf8', maxBuffer: 16 << 20});
}

// In the page: what its console shows, as text: the lines of the transcript, the last one
// being the prompt's line with what the field holds; the lines waiting under it; the status
// line. For the drivers' evaluate.
function consoleDeLaPage() {
  const texte = (id) => document.getElementById(id)?.textContent ?? '';
  const champ = document.getElementById('saisie');
  const lignes = (texte('transcription') + texte('invite') + (champ ? champ.value : ''))
      .split('\n').map((ligne) => ligne.trimEnd());
  const attente = [...document.querySelectorAll('#en-attente li')].map((li) => li.textContent);
  return {lignes, invite: texte('invite'), champ: champ ? champ.value : '', attente,
          etat: texte('etat')};
}

// For the page's figures, set in the page before anything else: the page's clock (from the
// navigation) at the first frame whose screen shows the prompt with the field focused, in
// window.evalboolInvite, and at the first that shows the question, in window.evalboolQuestion.
// A poll of the driver's own would first compile the script the driver injects into the page,
// on the page's thread and before the prompt (16 ms at full speed, 80 ms slowed, in Chromium).
function noterLInvite() {
  const montre = (debut) => document.getElementById('invite')?.textContent.startsWith(debut);
  const regarder = () => {
    const maintenant = performance.now();
    if (window.evalboolInvite === undefined && montre('Entrer l\'expression a evaluer') &&
        document.activeElement === document.getElementById('saisie')) {
      window.evalboolInvite = maintenant;
    }
    if (montre('Nouvelle expression')) window.evalboolQuestion = maintenant;
    if (window.evalboolQuestion === undefined) requestAnimationFrame(regarder);
  };
  requestAnimationFrame(regarder);
}

// A bare page in the folder: what the program writes before its first read, written in the
// page's own way (a pre and the prompt's label, the field focused) by a script of a few lines,
// and nothing else: the floor that the engine and the machine set under the first prompt. tete
// goes first in its head.
function pageNue(dossier, tete = '') {
  fs.writeFileSync(path.join(dossier, 'index.html'), `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8">${tete}<title>Page nue</title></head>
<body><pre id="transcription"></pre><label id="invite" for="saisie"></label><input id="saisie"
autofocus>
<script>
document.getElementById('transcription').textContent =
    "*** Evaluation d'expressions booleennes ***\\n\\n";
document.getElementById('invite').textContent = "Entrer l'expression a evaluer : ";
</script></body></html>
`);
}

module.exports = {chromium, firefox, webkit, sauter, commande, paquetNpm, NonDisponible,
                  servir, servirDIci, commencerLaReponse, descendants, siteDeReference,
                  sortieDuProgramme, consoleDeLaPage, noterLInvite, pageNue};
