// node --test hors_ligne_test.js: the page's offline worker (web/hors_ligne.js) outside any
// browser, over caches and a web space of the test's own: each version keeps its files in a
// cache of its own, fetched past the HTTP cache, drops the other versions' once it takes over,
// and answers from its own cache alone, the site's folder with its index.html.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const {test} = require('node:test');

const SOURCE = fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'hors_ligne.js'), 'utf8');
const FICHIERS = ['index.html', 'page.js', 'evalbool-wasm.js'];

class Requete {
  constructor(url, options = {}) {
    this.url = url;
    this.cache = options.cache ?? 'default';
    this.mode = options.mode ?? 'no-cors';
    this.method = options.method ?? 'GET';
  }
}

const adresse = (requete) => (typeof requete === 'string' ? requete : requete.url);

// The browser's caches, by name, each its answers by address, filled from the web space; the
// search part is ignored only when asked.
function Caches(espace) {
  const tous = new Map();
  const ouvrir = (nom) => {
    if (!tous.has(nom)) tous.set(nom, new Map());
    const cache = tous.get(nom);
    return {
      addAll: async (requetes) => {
        for (const requete of requetes) cache.set(requete.url, await espace.servir(requete));
      },
      match: async (requete, options = {}) => {
        const url = adresse(requete);
        return cache.get(options.ignoreSearch ? url.replace(/\?.*/, '') : url);
      },
    };
  };
  return {
    open: async (nom) => ouvrir(nom),
    keys: async () => [...tous.keys()],
    delete: async (nom) => tous.delete(nom),
    contenu: (nom) => Object.fromEntries(tous.get(nom) ?? []),
  };
}

// The web space, serving its version's files, each answer its address and that version; what it
// was asked, with the HTTP cache's mode.
function Espace(version) {
  const espace = {version, demandes: []};
  espace.servir = async (requete) => {
    espace.demandes.push(`${adresse(requete)} ${requete.cache ?? 'default'}`);
    return `${adresse(requete)} ${espace.version}`;
  };
  return espace;
}

// The worker of a version, on caches and the web space: its install, activate and fetch.
function travailleur(version, caches, espace) {
  const ecouteurs = {};
  const soi = {addEventListener: (type, ecouteur) => void (ecouteurs[type] = ecouteur),
               skipWaiting: async () => {}, clients: {claim: async () => {}}};
  vm.runInNewContext(SOURCE.replace('@PROJECT_VERSION@', version)
                         .replace('@FICHIERS_HORS_LIGNE@', FICHIERS.join(' ')),
                     {self: soi, caches, Request: Requete, fetch: espace.servir});
  async function evenement(type, proprietes = {}) {
    let attente = Promise.resolve();
    let reponse = null;
    ecouteurs[type]({...proprietes, waitUntil: (promesse) => void (attente = promesse),
                     respondWith: (promesse) => void (reponse = promesse)});
    await attente;
    return reponse === null ? null : await reponse;
  }
  return {
    installer: () => evenement('install'),
    activer: () => evenement('activate'),
    servir: (url, mode = 'no-cors') => evenement('fetch', {request: new Requete(url, {mode})}),
  };
}

// The first visit over the web space of version 1.0: its worker installed, then in charge.
async function premiereVisite() {
  const espace = Espace('1.0');
  const caches = Caches(espace);
  const premier = travailleur('1.0', caches, espace);
  await premier.installer();
  await premier.activer();
  return {espace, caches};
}

test('hors ligne : la premiere visite garde chaque fichier, pris au serveur', async () => {
  const {espace, caches} = await premiereVisite();
  assert.deepEqual(await caches.keys(), ['evalbool-1.0']);
  assert.deepEqual(espace.demandes, FICHIERS.map((nom) => `${nom} reload`));
  assert.deepEqual(caches.contenu('evalbool-1.0'),
                   Object.fromEntries(FICHIERS.map((nom) => [nom, `${nom} 1.0`])));
});

// A new version keeps its files before it takes over, then drops the old copy, never its own;
// the page it serves is its own version whole, whatever the server holds by then.
test('hors ligne : une nouvelle version garde les siens et laisse ceux d\'avant', async () => {
  const {espace, caches} = await premiereVisite();
  espace.version = '1.1';
  const second = travailleur('1.1', caches, espace);
  await second.installer();
  assert.deepEqual(await caches.keys(), ['evalbool-1.0', 'evalbool-1.1']);
  await second.activer();
  assert.deepEqual(await caches.keys(), ['evalbool-1.1']);
  espace.version = '1.2';
  const servis = [];
  for (const [url, mode] of [['page.js'], ['page.js?v=3'], ['./', 'navigate'],
                             ['index.html?x', 'navigate'], ['ailleurs.txt']]) {
    servis.push(await second.servir(url, mode));
  }
  assert.deepEqual(servis, ['page.js 1.1', 'page.js 1.1', 'index.html 1.1', 'index.html 1.1',
                            'ailleurs.txt 1.2']);
});
