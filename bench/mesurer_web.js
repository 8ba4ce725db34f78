// mesurer_web.js SITE [REFERENCE]: the page's figures in Debian's headless Chromium at 1280 x 800,
// at full speed and with the CPU slowed four times (DevTools' throttling, as on a low-end
// Chromebook): the first prompt after the navigation, the largest table shown whole after Enter,
// a paste of 2 MB of lines (its whole time and the longest pause between two frames), and the
// growth of the renderer's memory over 300 sessions. Given a second site (another build of the
// page), it is measured in the same run, round by round, and the ratios of the medians printed.
// The first prompt of a page that holds nothing but the terminal is measured too, as the floor
// that the machine and the terminal set. RUNS rounds (default 7).
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const playwright = require('playwright-core');
const {servir, descendants, terminalSeul, noterLInvite} = require('../tests/web/pilotes.js');

// The largest table's expression, the first line of the end-to-end case.
const SEIZE = fs.readFileSync(path.join(__dirname, '..', 'tests', 'bout_en_bout',
  'seize_variables.entree'), 'latin1').split('\n')[0];
const TOURS = Number(process.env.RUNS || 7);
const SESSIONS = 300;
const sites = process.argv.slice(2).map((site) => path.resolve(site));
const PROGRAMME = path.join(__dirname, '..', 'build', 'evalbool');  // the native program

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// The page's clock when the last row of the screen starting with debut is row rang (from 1,
// negative from the bottom).
function attendreLaRangee(page, rang, debut, delai = 120000) {
  return page.waitForFunction(([rang, debut]) => {
    const t = window.terminal && window.terminal.buffer.active;
    const ligne = t && t.getLine(t.viewportY + (rang > 0 ? rang - 1 : window.terminal.rows + rang));
    return ligne && ligne.translateToString(true).startsWith(debut) ? performance.now() : false;
  }, [rang, debut], {polling: 'raf', timeout: delai}).then((v) => v.jsonValue());
}

async function nouvellePage(navigateur, ralenti) {
  const contexte = await navigateur.newContext({viewport: {width: 1280, height: 800}});
  const page = await contexte.newPage();
  const cdp = await contexte.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: ralenti ? 4 : 1});
  return {contexte, page, cdp};
}

async function premiereInvite(page, url) {
  await page.addInitScript(noterLInvite);
  await page.goto(url);
  return page.waitForFunction(() => window.evalboolInvite).then((v) => v.jsonValue());
}

async function inviteEtTable(navigateur, url, ralenti) {
  const {contexte, page} = await nouvellePage(navigateur, ralenti);
  const invite = await premiereInvite(page, url);
  await page.keyboard.type(SEIZE);
  const debut = await page.evaluate(() => performance.now());
  await page.keyboard.press('Enter');
  const table = await attendreLaRangee(page, -1, 'Nouvelle expression') - debut;
  await contexte.close();
  return {invite, table};
}

// The floor under the first prompt: a page that only opens a terminal, with its default options
// and the first site's own script, and writes what the program writes before its first read.
function plancher() {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'evalbool-plancher-'));
  const sortie = execFileSync(PROGRAMME, {input: ''}).toString('latin1');
  const debut = sortie.slice(0, sortie.indexOf(': ', sortie.indexOf('Entrer')) + 2);
  terminalSeul(dossier, sites[0], debut);
  return dossier;
}

async function inviteDuPlancher(navigateur, url, ralenti) {
  const {contexte, page} = await nouvellePage(navigateur, ralenti);
  const invite = await premiereInvite(page, url);
  await contexte.close();
  return invite;
}

// 2 MB of `((a+!b).c)` and `o` lines, the last answer `n`, pasted at the prompt; the page's
// frames are timed until the program has ended.
async function collage(navigateur, url, ralenti) {
  const {contexte, page} = await nouvellePage(navigateur, ralenti);
  await page.goto(url);
  await attendreLaRangee(page, 3, 'Entrer');
  const texte = '((a+!b).c)\ro\r'.repeat(Math.ceil(2e6 / 13)) + '((a+!b).c)\rn\r';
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
    window.terminal.paste(texte);
  }), texte);
  await contexte.close();
  return resultat;
}

// The resident memory of this browser's renderers, in MiB, after a garbage collection.
async function memoire(cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const renderers = descendants().filter((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
    } catch (erreur) {
      return false;
    }
  });
  let kio = 0;
  for (const pid of renderers) {
    try {
      kio += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
    } catch (erreur) {
      // a renderer that has gone meanwhile
    }
  }
  return kio / 1024;
}

// Sessions ended by Ctrl-D and started again by Enter, the memory read after 10 and after 300.
async function sessions(navigateur, url) {
  const {contexte, page, cdp} = await nouvellePage(navigateur, false);
  await page.goto(url);
  let avant = 0;
  for (let k = 1; k <= SESSIONS; ++k) {
    await attendreLaRangee(page, 3, 'Entrer');
    await page.evaluate(() => { window.evalboolStatut = undefined; });
    await page.keyboard.press('Control+d');
    await page.waitForFunction(() => window.evalboolStatut !== undefined);
    if (k === 10) avant = await memoire(cdp);
    await page.keyboard.press('Enter');  // a letter would be the first key of the new line
  }
  const apres = await memoire(cdp);
  await contexte.close();
  return apres - avant;
}

async function principal() {
  const dossierDuPlancher = plancher();
  const serveurs = await Promise.all(sites.map(servir));
  const plancherServi = await servir(dossierDuPlancher);
  const navigateur = await playwright.chromium.launch({
    executablePath: process.env.EVALBOOL_CHROMIUM ||
        execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const mesures = sites.map(() => ({}));
  const noter = (k, nom, valeur) => (mesures[k][nom] = mesures[k][nom] || []).push(valeur);
  const duPlancher = [[], []];  // at full speed, slowed
  try {
    for (let tour = 1; tour <= TOURS; ++tour) {
      for (const [k, {url}] of serveurs.entries()) {
        for (const ralenti of [false, true]) {
          const suffixe = ralenti ? ' (ralenti 4 x)' : '';
          const {invite, table} = await inviteEtTable(navigateur, url, ralenti);
          noter(k, `premiere invite${suffixe}, ms`, invite);
          noter(k, `table de 16 variables${suffixe}, ms`, table);
        }
      }
      for (const ralenti of [false, true]) {
        duPlancher[ralenti ? 1 : 0].push(await inviteDuPlancher(navigateur, plancherServi.url,
                                                                ralenti));
      }
      console.log(`tour ${tour} sur ${TOURS}`);
    }
    for (const [k, {url}] of serveurs.entries()) {
      const {duree, pause} = await collage(navigateur, url, false);
      noter(k, 'collage de 2 Mo, s', duree / 1000);
      noter(k, 'collage de 2 Mo, plus longue pause entre deux images, ms', pause);
      noter(k, `memoire sur ${SESSIONS} sessions, Mio de plus`, await sessions(navigateur, url));
    }
  } finally {
    await navigateur.close();
    for (const {serveur} of [...serveurs, plancherServi]) serveur.kill();
    fs.rmSync(dossierDuPlancher, {recursive: true});
  }
  for (const nom of Object.keys(mesures[0])) {
    const valeurs = mesures.map((m) => mediane(m[nom]));
    const ligne = valeurs.map((v, k) => `${k === 0 ? '' : 'reference '}${v.toFixed(1)}`);
    const rapport = valeurs.length > 1 ? ` ; rapport ${(valeurs[0] / valeurs[1]).toFixed(2)}` : '';
    console.log(`${nom} : ${ligne.join(', ')}${rapport}`);
  }
  console.log(`premiere invite du terminal seul, ms : ${mediane(duPlancher[0]).toFixed(1)} ; ` +
              `ralenti 4 x : ${mediane(duPlancher[1]).toFixed(1)}`);
}

principal().catch((erreur) => {
  console.error(erreur);
  process.exit(1);
});
