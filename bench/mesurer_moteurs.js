// node mesurer_moteurs.js SITE: the page's first prompt and its largest table in the three
// engines students have (the drivers of tests/web/pilotes.js; run it under xvfb-run for
// WebKit), each first prompt beside that of a page holding only the terminal, in the same
// rounds: at full speed, and with the browser's processes held to a quarter of a core (a group
// of the cpu controller; needs root, else only full speed is measured). Each measure is a new
// browser, as a first visit. Prints the medians and the ratio of the page's first prompt to the
// terminal's alone. RUNS rounds (default 5).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const pilotes = require('../tests/web/pilotes.js');

const SEIZE = fs.readFileSync(path.join(__dirname, '..', 'tests', 'bout_en_bout',
                                        'seize_variables.entree'), 'utf8').split('\n')[0];
const TOURS = Number(process.env.RUNS || 5);
const MOTEURS = (process.env.MOTEURS || 'chromium firefox webkit').split(' ');
const site = path.resolve(process.argv[2] || '');
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.log('usage : node mesurer_moteurs.js SITE (build-web/site)');
  process.exit(2);
}

// Set in the page before its own scripts, written into the head of both pages so that every
// driver loads it alike.
const NOTER = `<script>(${pilotes.noterLInvite})();</script>`;

// The site with the noting script first in its head, and a page of the terminal alone: the
// site's own terminal script, its default options, what the program writes before it reads.
function dossiers() {
  const page = fs.mkdtempSync(path.join(os.tmpdir(), 'evalbool-page-'));
  for (const nom of fs.readdirSync(site)) {
    fs.copyFileSync(path.join(site, nom), path.join(page, nom));
  }
  const index = path.join(page, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n${NOTER}`));
  const seul = fs.mkdtempSync(path.join(os.tmpdir(), 'evalbool-terminal-'));
  const debut = "*** Evaluation d'expressions booleennes ***\n\nEntrer l'expression a evaluer : ";
  pilotes.terminalSeul(seul, site, debut, NOTER);
  return {page, seul};
}

// A group of the cpu controller that holds its processes to a quarter of a core; null where
// groups cannot be made. The processes a member starts are members too.
function groupeLent() {
  const groupe = `/sys/fs/cgroup/cpu/evalbool-${process.pid}`;
  try {
    fs.mkdirSync(groupe);
    fs.writeFileSync(`${groupe}/cpu.cfs_period_us`, '100000');
    fs.writeFileSync(`${groupe}/cpu.cfs_quota_us`, '25000');
    return groupe;
  } catch (erreur) {
    return null;
  }
}

function ralentir(groupe) {
  for (const pid of pilotes.descendants()) {
    try {
      fs.writeFileSync(`${groupe}/cgroup.procs`, pid);
    } catch (erreur) {
      // a process that has gone meanwhile
    }
  }
}

async function attendreQue(b, condition) {
  for (let valeur; ;) {
    valeur = await b.evaluer(condition).catch(() => null);
    if (valeur) return valeur;
    await new Promise((attente) => setTimeout(attente, 20));
  }
}

// The page's clock at the first prompt of a first visit.
async function invite(b, url) {
  await b.aller(url);
  return attendreQue(b, () => window.evalboolInvite);
}

// From Enter to the frame that shows the question below the largest table, in ms.
async function table(b) {
  await b.evaluer(() => window.terminal.focus());
  await b.taper(SEIZE);
  await b.evaluer(() => {
    window.evalboolTable = null;
    const debut = performance.now();
    const regarder = () => {
      const t = window.terminal.buffer.active;
      const ligne = t.getLine(t.viewportY + window.terminal.rows - 1);
      if (ligne.translateToString(true).startsWith('Nouvelle expression')) {
        window.evalboolTable = performance.now() - debut;
      } else {
        requestAnimationFrame(regarder);
      }
    };
    requestAnimationFrame(regarder);
  });
  await b.touche('Enter');
  return attendreQue(b, () => window.evalboolTable);
}

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function mesurer(moteur, adresses, groupe, mesures) {
  const noter = (nom, valeur) => (mesures[nom] = mesures[nom] || []).push(valeur);
  const telechargements = fs.mkdtempSync(path.join(os.tmpdir(), 'evalbool-mesure-'));
  for (const lent of groupe ? [false, true] : [false]) {
    const suffixe = lent ? ', un quart de coeur' : '';
    for (const [nom, url] of [['terminal seul', adresses.seul], ['page', adresses.page]]) {
      const b = await pilotes[moteur](telechargements, {largeur: 1280, hauteur: 800});
      if (lent) ralentir(groupe);
      try {
        noter(`${nom}, premiere invite${suffixe}`, await invite(b, url));
        if (nom === 'page') noter(`page, table de 16 variables${suffixe}`, await table(b));
      } finally {
        await b.fermer();
      }
    }
  }
  fs.rmSync(telechargements, {recursive: true, force: true});
}

async function principal() {
  const {page, seul} = dossiers();
  const serveurs = {page: await pilotes.servir(page), seul: await pilotes.servir(seul)};
  const adresses = {page: serveurs.page.url, seul: serveurs.seul.url};
  const groupe = groupeLent();
  if (!groupe) console.log('pas de groupe cpu (root) : mesures a pleine vitesse seulement');
  const mesures = Object.fromEntries(MOTEURS.map((moteur) => [moteur, {}]));
  try {
    for (let tour = 1; tour <= TOURS; ++tour) {
      for (const moteur of MOTEURS) await mesurer(moteur, adresses, groupe, mesures[moteur]);
      console.log(`tour ${tour} sur ${TOURS}`);
    }
  } finally {
    for (const {serveur} of Object.values(serveurs)) serveur.kill();
    fs.rmSync(page, {recursive: true});
    fs.rmSync(seul, {recursive: true});
    if (groupe) {
      for (const pid of fs.readFileSync(`${groupe}/cgroup.procs`, 'utf8').split('\n')) {
        if (pid) fs.writeFileSync('/sys/fs/cgroup/cpu/cgroup.procs', pid);
      }
      fs.rmdirSync(groupe);
    }
  }
  for (const moteur of MOTEURS) {
    console.log(`== ${moteur}`);
    const m = mesures[moteur];
    for (const [nom, valeurs] of Object.entries(m)) {
      console.log(`${nom} : ${mediane(valeurs).toFixed(0)} ms`);
    }
    for (const suffixe of ['', ', un quart de coeur']) {
      const page = m[`page, premiere invite${suffixe}`];
      const terminal = m[`terminal seul, premiere invite${suffixe}`];
      if (page && terminal) {
        console.log(`premiere invite${suffixe}, page / terminal seul : ` +
                    `${(mediane(page) / mediane(terminal)).toFixed(2)}`);
      }
    }
  }
}

principal().catch((erreur) => {
  console.error(erreur);
  process.exit(1);
});
