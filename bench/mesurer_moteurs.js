// node mesurer_moteurs.js SITE [REFERENCE]: the page's figures in the three engines students
// have (the drivers of tests/web/pilotes.js; run it under xvfb-run for WebKit), beside another
// build of the page, REFERENCE (a site folder; by default that of eabe028, the page whose first
// screen waited for the program, built from git by bench/site_de_reference.sh), and beside a
// bare page that writes the program's three first lines and nothing else, in interleaved
// rounds. Each measure is a new browser, as a first visit, at full speed and with every process
// of the browser held to a quarter of a core once it has settled (a group of the cpu
// controller; needs root, else only full speed is measured), the servers left out of the group:
// - the first screen: the prompt shown and the field focused, from the navigation;
// - the first table of (a.b) typed ahead as soon as the field has the focus, and of a link's
//   #(a.b), from the navigation to the frame that shows the question under it;
// - the largest table, from Enter to the frame that shows the question under it, and the memory
//   of the browser's processes then (their proportional share, PSS);
// - the first screen at 400 kbit/s and 400 ms of latency (a server of this script's own);
// and the site's bytes. Prints the medians and the ratios of the page's to the reference's and
// to the bare page's. RUNS rounds (default 7), MOTEURS the engines (default all three).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const pilotes = require('../tests/web/pilotes.js');

const SEIZE = fs.readFileSync(path.join(__dirname, '..', 'tests', 'bout_en_bout',
                                        'seize_variables.entree'), 'utf8').split('\n')[0];
const TOURS = Number(process.env.RUNS || 7);
const MOTEURS = (process.env.MOTEURS || 'chromium firefox webkit').split(' ');
const site = path.resolve(process.argv[2] || '');
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.log('usage : node mesurer_moteurs.js SITE [REFERENCE] (build-web/site)');
  process.exit(2);
}

// Set in the page before anything else, written into the head of every page so that every
// driver loads it alike.
const NOTER = `<script>(${pilotes.noterLInvite})();</script>`;

// A copy of the site with the noting script first in its head.
function copieNotee(dossierDuSite) {
  const copie = fs.mkdtempSync(path.join(os.tmpdir(), 'evalbool-page-'));
  for (const nom of fs.readdirSync(dossierDuSite)) {
    fs.copyFileSync(path.join(dossierDuSite, nom), path.join(copie, nom));
  }
  const index = path.join(copie, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n${NOTER}`));
  return copie;
}

// A server of the folder as a slow network gives it: each answer after the latency, then all
// answers' bytes at the rate, shared.
function servirLentement(dossier, {debit, latence}) {
  const file = [];
  let envoi = null;
  const tranche = Math.ceil(debit / 20);  // bytes per 50 ms
  const pomper = () => {
    let reste = tranche;
    while (reste > 0 && file.length > 0) {
      const [reponse, octets] = file[0];
      const morceau = octets.subarray(0, reste);
      reponse.write(morceau);
      reste -= morceau.length;
      file[0][1] = octets.subarray(morceau.length);
      if (file[0][1].length === 0) {
        reponse.end();
        file.shift();
      }
    }
    if (file.length === 0) {
      clearInterval(envoi);
      envoi = null;
    }
  };
  return pilotes.servirDIci(dossier, (reponse, fichier) => setTimeout(() => {
    const octets = pilotes.commencerLaReponse(reponse, dossier, fichier);
    if (octets === null) return;
    file.push([reponse, octets]);
    if (envoi === null) envoi = setInterval(pomper, 50);
  }, latence));
}

// A group of the cpu controller that holds its processes to a quarter of a core, given in
// periods of 10 ms (in periods of 100 ms a first screen waits a whole period or none, which
// takes a fifth to a half of its time by chance); null where groups cannot be made. The
// processes a member starts are members too.
function groupeLent() {
  const groupe = `/sys/fs/cgroup/cpu/evalbool-${process.pid}`;
  try {
    fs.mkdirSync(groupe);
    fs.writeFileSync(`${groupe}/cpu.cfs_period_us`, '10000');
    fs.writeFileSync(`${groupe}/cpu.cfs_quota_us`, '2500');
    return groupe;
  } catch (erreur) {
    return null;
  }
}

// The browser's processes: this one's descendants but the servers.
const navigateurs = (serveurs) => pilotes.descendants().filter((pid) => !serveurs.has(pid));

// Into the slow group once the browser has settled: its start is not the page's to pay.
async function ralentir(groupe, serveurs) {
  await new Promise((calme) => setTimeout(calme, 1000));
  for (const pid of navigateurs(serveurs)) {
    try {
      fs.writeFileSync(`${groupe}/cgroup.procs`, pid);
    } catch (erreur) {
      // a process that has gone meanwhile
    }
  }
}

// The memory of the browser's processes, in MiB: the sum of their proportional shares.
function memoire(serveurs) {
  let ko = 0;
  for (const pid of navigateurs(serveurs)) {
    try {
      ko += Number(/Pss:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]);
    } catch (erreur) {
      // a process that has gone meanwhile
    }
  }
  return ko / 1024;
}

async function attendreQue(o, condition) {
  for (let valeur; ;) {
    valeur = await o.evaluer(condition).catch(() => null);
    if (valeur) return valeur;
    await new Promise((attente) => setTimeout(attente, 20));
  }
}

// The page's clock at the first screen of a first visit.
async function premierEcran(o, url) {
  await o.aller(url);
  return attendreQue(o, () => window.evalboolInvite);
}

// The page's clock at the first frame that shows the table of (a.b), typed and entered as soon
// as the field has the focus (a page that waits for its program may then never show the prompt
// alone).
async function tableTapee(o, url) {
  await o.aller(url);
  await attendreQue(o, () => document.activeElement === document.getElementById('saisie'));
  await o.taper('(a.b)');
  await o.touche('Enter');
  return attendreQue(o, () => window.evalboolQuestion);
}

// From Enter to the frame that shows the question below the largest table, in ms.
async function table(o) {
  await o.taper('o');
  await o.touche('Enter');
  await attendreQue(o, () => document.getElementById('invite').textContent.startsWith('Entrer'));
  await o.taper(SEIZE);
  await o.evaluer(() => {
    window.evalboolTable = null;
    const debut = performance.now();
    const regarder = () => {
      if (document.getElementById('invite').textContent.startsWith('Nouvelle')) {
        window.evalboolTable = performance.now() - debut;
      } else {
        requestAnimationFrame(regarder);
      }
    };
    requestAnimationFrame(regarder);
  });
  await o.touche('Enter');
  return attendreQue(o, () => window.evalboolTable);
}

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// One visit in a new browser: what faire(o) gives, noted under the names it gives.
async function visite(moteur, lent, groupe, serveurs, faire) {
  const telechargements = fs.mkdtempSync(path.join(os.tmpdir(), 'evalbool-mesure-'));
  const b = await pilotes[moteur](telechargements);
  try {
    const o = await b.onglet({largeur: 1280, hauteur: 800});
    if (lent) await ralentir(groupe, serveurs);
    return await faire(o);
  } finally {
    await b.fermer();
    fs.rmSync(telechargements, {recursive: true, force: true});
  }
}

async function mesurer(moteur, pages, groupe, serveurs, mesures) {
  const noter = (nom, valeur) => (mesures[nom] = mesures[nom] || []).push(valeur);
  for (const lent of groupe ? [false, true] : [false]) {
    const suffixe = lent ? ', un quart de coeur' : '';
    const visiter = (faire) => visite(moteur, lent, groupe, serveurs, faire);
    for (const [nom, url] of Object.entries(pages.vite)) {
      noter(`${nom}, premier ecran${suffixe}`, await visiter((o) => premierEcran(o, url)));
      if (nom === 'page nue') continue;
      noter(`${nom}, premiere table tapee en avance${suffixe}`,
            await visiter((o) => tableTapee(o, url)));
      await visiter(async (o) => {
        await o.aller(`${url}#(a.b)`);
        noter(`${nom}, premiere table d'un lien${suffixe}`,
              await attendreQue(o, () => window.evalboolQuestion));
        noter(`${nom}, table de 16 variables${suffixe}`, await table(o));
        if (!lent) noter(`${nom}, memoire apres la table (Mio)`, memoire(serveurs));
      });
    }
  }
  for (const [nom, url] of Object.entries(pages.lentes)) {
    noter(`${nom}, premier ecran a 400 kbit/s et 400 ms`,
          await visite(moteur, false, groupe, serveurs, (o) => premierEcran(o, url)));
  }
}

// The bytes of a site, whole and each file gzipped, in KiB.
function octets(dossier) {
  let brut = 0;
  let comprime = 0;
  for (const nom of fs.readdirSync(dossier)) {
    const contenu = fs.readFileSync(path.join(dossier, nom));
    brut += contenu.length;
    comprime += zlib.gzipSync(contenu, {level: 9}).length;
  }
  return `${(brut / 1024).toFixed(0)} Kio, ${(comprime / 1024).toFixed(0)} Kio avec gzip`;
}

function imprimer(mesures) {
  for (const moteur of MOTEURS) {
    console.log(`== ${moteur}`);
    const m = mesures[moteur];
    for (const [nom, valeurs] of Object.entries(m)) {
      console.log(`${nom} : ${mediane(valeurs).toFixed(0)} (${valeurs.map((v) => v.toFixed(0))})`);
    }
    for (const [nom, valeurs] of Object.entries(m)) {
      if (!nom.startsWith('page,')) continue;
      for (const autre of ['reference', 'page nue']) {
        const siens = m[nom.replace(/^page,/, `${autre},`)];
        if (siens) {
          console.log(`${nom.slice(6)}, page / ${autre} : ` +
                      `${(mediane(valeurs) / mediane(siens)).toFixed(2)}`);
        }
      }
    }
  }
}

async function principal() {
  const sites = {page: site, reference: pilotes.siteDeReference(site, process.argv[3])};
  const nue = fs.mkdtempSync(path.join(os.tmpdir(), 'evalbool-nue-'));
  pilotes.pageNue(nue, NOTER);
  const copies = {page: copieNotee(sites.page), reference: copieNotee(sites.reference),
                  'page nue': nue};
  const pages = {vite: {}, lentes: {}};
  const fermer = [];
  for (const [nom, dossier] of Object.entries(copies)) {
    const serveur = await pilotes.servir(dossier);
    pages.vite[nom] = serveur.url;
    fermer.push(() => process.kill(serveur.pid));
    const lent = await servirLentement(dossier, {debit: 50000, latence: 400});
    pages.lentes[nom] = lent.url;
    fermer.push(lent.fermer);
  }
  const serveurs = new Set(pilotes.descendants());
  const groupe = groupeLent();
  if (!groupe) console.log('pas de groupe cpu (root) : mesures a pleine vitesse seulement');
  const mesures = Object.fromEntries(MOTEURS.map((moteur) => [moteur, {}]));
  try {
    for (let tour = 1; tour <= TOURS; ++tour) {
      for (const moteur of MOTEURS) await mesurer(moteur, pages, groupe, serveurs, mesures[moteur]);
      console.log(`tour ${tour} sur ${TOURS}`);
    }
  } finally {
    for (const arreter of fermer) arreter();
    for (const dossier of Object.values(copies)) fs.rmSync(dossier, {recursive: true});
    if (groupe) {
      for (const pid of fs.readFileSync(`${groupe}/cgroup.procs`, 'utf8').split('\n')) {
        if (pid) fs.writeFileSync('/sys/fs/cgroup/cpu/cgroup.procs', pid);
      }
      fs.rmdirSync(groupe);
    }
  }
  console.log(`octets du site : ${octets(sites.page)} ; de la reference : ` +
              `${octets(sites.reference)}`);
  imprimer(mesures);
}

principal().catch((erreur) => {
  console.error(erreur);
  process.exit(1);
});
