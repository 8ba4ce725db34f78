// mesurer_web.js SITE [REFERENCE]: what only Chromium's driver lets the page be timed on, in
// Debian's headless Chromium at 1280 x 800, beside another build of the page (a site folder,
// REFERENCE; by default eabe028's, built from git by bench/site_de_reference.sh) in the same
// run: a paste of 2 MB of lines (its whole time, and the longest pause between two frames), and
// the growth of the memory of the page's own renderer from the 10th session to the 100th, and
// from the 100th to the 300th: its private dirty pages, the page's heaps and the engine's data,
// not the pages of the browser's code it maps, which every renderer shares and pages in as it
// goes. RUNS rounds of the paste (default 3).
// The first prompt and the largest table are measured in the three engines by
// bench/mesurer_moteurs.js.
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const playwright = require('playwright-core');
const {servir, siteDeReference} = require('../tests/web/pilotes.js');

const TOURS = Number(process.env.RUNS || 3);
const SESSIONS = 300;
const site = path.resolve(process.argv[2] || '');
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.log('usage : node mesurer_web.js SITE [REFERENCE] (build-web/site)');
  process.exit(2);
}

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// In the page: whether the program waits at the prompt.
function aLInvite() {
  return window.evalboolSessions > 0 &&
         document.getElementById('invite').textContent.startsWith('Entrer');
}

async function nouvellePage(navigateur, url) {
  const contexte = await navigateur.newContext({viewport: {width: 1280, height: 800}});
  const page = await contexte.newPage();
  const cdp = await contexte.newCDPSession(page);
  await page.goto(url);
  await page.waitForFunction(aLInvite);
  return {contexte, page, cdp};
}

// 2 MB of `((a+!b).c)` and `o` lines, the last answer `n`, pasted at the prompt as a paste
// brings them; the page's frames are timed until the program has ended.
async function collage(navigateur, url) {
  const {contexte, page} = await nouvellePage(navigateur, url);
  const texte = '((a+!b).c)\no\n'.repeat(Math.ceil(2e6 / 13)) + '((a+!b).c)\nn\n';
  const resultat = await page.evaluate((texte) => new Promise((fini) => {
    let precedente = performance.now();
    let pause = 0;
    const debut = precedente;
    const image = (maintenant) => {
      pause = Math.max(pause, maintenant - precedente);
      precedente = maintenant;
      if (window.evalboolStatut === undefined) requestAnimationFrame(image);
      else fini({duree: performance.now() - debut, pause});
    };
    window.evalboolStatut = undefined;
    requestAnimationFrame(image);
    const donnees = new DataTransfer();
    donnees.setData('text/plain', texte);
    const champ = document.getElementById('saisie');
    champ.focus();
    champ.dispatchEvent(new ClipboardEvent('paste', {clipboardData: donnees, cancelable: true}));
  }), texte);
  await contexte.close();
  return resultat;
}

// The renderer of the page: of the browser's renderers (their ids and processor times, as the
// browser lists them), the one whose time grows while the page alone works for 300 ms.
async function rendererDeLaPage(navigateur, page) {
  const systeme = await navigateur.newBrowserCDPSession();
  const temps = async () => new Map((await systeme.send('SystemInfo.getProcessInfo')).processInfo
      .filter((p) => p.type === 'renderer').map((p) => [p.id, p.cpuTime]));
  const avant = await temps();
  await page.evaluate(() => {
    for (const fin = performance.now() + 300; performance.now() < fin;) {
      // the page's renderer at work
    }
  });
  const apres = await temps();
  await systeme.detach();
  const croissance = (id) => apres.get(id) - (avant.get(id) ?? 0);
  return [...apres.keys()].reduce((a, b) => (croissance(b) > croissance(a) ? b : a));
}

// The private dirty memory of the renderer, in MiB, after a garbage collection.
async function memoire(cdp, renderer) {
  await cdp.send('HeapProfiler.collectGarbage');
  const etat = fs.readFileSync(`/proc/${renderer}/smaps_rollup`, 'utf8');
  return Number(/Private_Dirty:\s+(\d+)/.exec(etat)[1]) / 1024;
}

// Sessions ended by Ctrl-D and started again by Enter, the memory read after 10, 100 and 300:
// what it grew by in the first hundred, and after.
async function sessions(navigateur, url) {
  const {contexte, page, cdp} = await nouvellePage(navigateur, url);
  const renderer = await rendererDeLaPage(navigateur, page);
  const lues = {};
  for (let k = 1; k <= SESSIONS; ++k) {
    await page.waitForFunction(aLInvite);
    await page.evaluate(() => { window.evalboolStatut = undefined; });
    await page.keyboard.press('Control+d');
    await page.waitForFunction(() => window.evalboolStatut !== undefined);
    if ([10, 100, SESSIONS].includes(k)) lues[k] = await memoire(cdp, renderer);
    await page.keyboard.press('Enter');  // a letter would be the first key of the new line
  }
  await contexte.close();
  return [lues[100] - lues[10], lues[SESSIONS] - lues[100]];
}

async function principal() {
  const sites = [site, siteDeReference(site, process.argv[3])];
  const serveurs = await Promise.all(sites.map(servir));
  const navigateur = await playwright.chromium.launch({
    executablePath: process.env.EVALBOOL_CHROMIUM ||
        execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const mesures = sites.map(() => ({}));
  const noter = (k, nom, valeur) => (mesures[k][nom] = mesures[k][nom] || []).push(valeur);
  try {
    for (let tour = 1; tour <= TOURS; ++tour) {
      for (const [k, {url}] of serveurs.entries()) {
        const {duree, pause} = await collage(navigateur, url);
        noter(k, 'collage de 2 Mo, s', duree / 1000);
        noter(k, 'collage de 2 Mo, plus longue pause entre deux images, ms', pause);
      }
      console.log(`tour ${tour} sur ${TOURS}`);
    }
    for (const [k, {url}] of serveurs.entries()) {
      const [premieres, suivantes] = await sessions(navigateur, url);
      noter(k, 'memoire de la 10e a la 100e session, Mio de plus', premieres);
      noter(k, `memoire de la 100e a la ${SESSIONS}e session, Mio de plus`, suivantes);
    }
  } finally {
    await navigateur.close();
    for (const {serveur} of serveurs) serveur.kill();
  }
  for (const nom of Object.keys(mesures[0])) {
    const [page, autre] = mesures.map((m) => mediane(m[nom]));
    console.log(`${nom} : ${page.toFixed(1)}, reference ${autre.toFixed(1)}`);
  }
}

principal().catch((erreur) => {
  console.error(erreur);
  process.exit(1);
});
