// The page's offline worker. On the first visit over http(s) it keeps every file of the site in
// a cache named after the version; from then on the page comes from that cache, with the
// network gone as well. A new version brings a new copy of this script, whose new cache
// replaces the old one on the next visit with the network.
'use strict';

const CACHE = 'evalbool-@PROJECT_VERSION@';
const FICHIERS = ['index.html', 'page.css', 'ligne.js', 'page.js', 'evalbool.js',
                  'evalbool-wasm.js', 'xterm.js', 'xterm.css', 'addon-fit.js',
                  'manifest.webmanifest', 'icone-192.png', 'icone-512.png'];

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
