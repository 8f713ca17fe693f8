// sw.js: the page's service worker: the first load kept for visits without a network, later fonts once used
//
// web/finish_site.py fills in the lists below with this build's file names. Files with a hash
// in their name never change, so they are answered from the cache; the page itself is asked
// of the network first (a revalidation, answered 304 when nothing changed) and taken from the
// cache only when there is no network.
const FIRST_LOAD = [];
const LATER = [];
const CACHE = 'marivelle-' + 'BUILD';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FIRST_LOAD)).then(() => self.skipWaiting()));
});

// The caches of earlier builds go, once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function fromNetworkFirst(request) {
  return fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })
    .then((hit) => hit || (request.mode === 'navigate' ? caches.match('./') : undefined))
    .then((hit) => hit || Response.error()));
}

// A later font is kept the first time the page fetches it.
function fromCacheFirst(request, keep) {
  return caches.match(request).then((hit) => hit || fetch(request).then((response) => {
    if (response.ok && keep) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }));
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const path = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  if (event.request.mode === 'navigate' || path === '' || path === 'index.html' || path === 'manifest.webmanifest') {
    event.respondWith(fromNetworkFirst(event.request));
  } else if (FIRST_LOAD.includes(path) || LATER.includes(path)) {
    event.respondWith(fromCacheFirst(event.request, LATER.includes(path)));
  }
});
