// The page's service worker: the installed page starts and plays offline after its first load.
// The files with a content hash in their names never change: served from the cache, fetched once.
// The page itself (its HTML, manifest and icons) comes from the network while there is one, so a new
// build is seen at once, and from the cache without one. The time path always goes to the network:
// without it the game waits for the server's time as it does on any lost connection.
var PAGE = /*CITYLOOM_SW*/ { version: 'dev', files: [] };
var SHELL = 'cityloom-shell';
var FILES = 'cityloom-files';
var SHELL_FILES = ['./', 'manifest.webmanifest', 'favicon.png', 'icon.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(Promise.all([
    caches.open(SHELL).then(function (c) { return c.addAll(SHELL_FILES); }),
    caches.open(FILES).then(function (c) { return c.addAll(PAGE.files); }),
  ]).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  // Files of older builds go.
  event.waitUntil(caches.open(FILES).then(function (c) {
    return c.keys().then(function (keys) {
      return Promise.all(keys.filter(function (r) {
        return PAGE.files.indexOf(new URL(r.url).pathname.split('/').pop()) < 0;
      }).map(function (r) { return c.delete(r); }));
    });
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var req = event.request, url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== location.origin) return;
  var name = url.pathname.split('/').pop();
  if (PAGE.files.indexOf(name) >= 0) {
    event.respondWith(caches.open(FILES).then(function (c) {
      return c.match(req, { ignoreSearch: true }).then(function (hit) {
        return hit || fetch(req).then(function (res) {
          if (res.ok) c.put(req, res.clone());
          return res;
        });
      });
    }));
    return;
  }
  var page = req.mode === 'navigate' || name === '' || name === 'index.html';
  if (!page && SHELL_FILES.indexOf(name) < 0) return;
  var key = page ? './' : req;
  event.respondWith(fetch(req).then(function (res) {
    if (res.ok) {
      var copy = res.clone();
      caches.open(SHELL).then(function (c) { c.put(key, copy); });
    }
    return res;
  }).catch(function () {
    return caches.open(SHELL).then(function (c) {
      return c.match(key, { ignoreSearch: true }).then(function (hit) { return hit || Response.error(); });
    });
  }));
});
