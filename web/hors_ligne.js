// The page's offline worker. On the first visit over http(s) it keeps every file of the site in
// a cache named after the version; from then on the page comes from that cache, with the
// network gone as well. A new version brings a new copy of this script, which the browser
// fetches past its HTTP cache: on the first visit with the network after it, the new worker
// keeps the new files and takes over, and the visit after is the new version whole.
'use strict';

const CACHE = 'evalbool-@PROJECT_VERSION@';
// Every file of the site but this one and the licences, written in when the site is built.
const FICHIERS = '@FICHIERS_HORS_LIGNE@'.split(' ');

// The files are fetched from the web space itself: a plain server sends no cache headers, and
// the browser's HTTP cache would give a day-old file as fresh, for hours, old as it is.
self.addEventListener('install', (evenement) => {
  const requetes = FICHIERS.map((nom) => new Request(nom, {cache: 'reload'}));
  evenement.waitUntil(caches.open(CACHE)
                          .then((cache) => cache.addAll(requetes))
                          .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (evenement) => {
  evenement.waitUntil(caches.keys()
                          .then((noms) => Promise.all(noms.filter((nom) => nom !== CACHE)
                                                          .map((nom) => caches.delete(nom))))
                          .then(() => self.clients.claim()));
});

// From this version's cache alone, never another's, so that a page is one version whole. The
// site's folder itself is its index.html.
async function repondre(requete) {
  const cache = await caches.open(CACHE);
  const gardee = await cache.match(requete, {ignoreSearch: true});
  if (gardee) return gardee;
  if (requete.mode === 'navigate') {
    const page = await cache.match('index.html');
    if (page) return page;
  }
  return fetch(requete);
}

self.addEventListener('fetch', (evenement) => {
  if (evenement.request.method === 'GET') evenement.respondWith(repondre(evenement.request));
});
