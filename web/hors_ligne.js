// The page's offline worker. On the first visit over http(s) it keeps every file of the site in
// a cache named after the version; from then on the page comes from that cache, with the
// network gone as well. A new version brings a new copy of this script, whose new cache
// replaces the old one on the next visit with the network.
'use strict';

const CACHE = 'evalbool-@PROJECT_VERSION@';
// Every file of the site but this one and the licences, written in when the site is built.
const FICHIERS = '@FICHIERS_HORS_LIGNE@'.split(' ');

self.addEventListener('install', (evenement) => {
  evenement.waitUntil(caches.open(CACHE)
                          .then((cache) => cache.addAll(FICHIERS))
                          .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (evenement) => {
  evenement.waitUntil(caches.keys()
                          .then((noms) => Promise.all(noms.filter((nom) => nom !== CACHE)
                                                          .map((nom) => caches.delete(nom))))
                          .then(() => self.clients.claim()));
});

// The site's folder itself is its index.html.
async function repondre(requete) {
  const gardee = await caches.match(requete, {ignoreSearch: true});
  if (gardee) return gardee;
  if (requete.mode === 'navigate') {
    const page = await caches.match('index.html');
    if (page) return page;
  }
  return fetch(requete);
}

self.addEventListener('fetch', (evenement) => {
  if (evenement.request.method === 'GET') evenement.respondWith(repondre(evenement.request));
});
