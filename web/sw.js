// Keeps every file of one build in a cache named after the build, so a second visit starts and
// plays with no network at all. A new build's worker fills its own cache (taking what the loader
// already put there), takes over, and deletes the caches of older builds. The save lives in
// IndexedDB, which this worker never touches.
"use strict";

// The build's version and files; the site's assembly writes this line.
const BUILD = {"version": "dev", "files": []};

const PREFIX = "ougon-";
const CACHE = PREFIX + BUILD.version;
const scope = new URL(self.registration.scope);
const ENTRY = new URL("./", scope).href;
const INDEX = new URL("index.html", scope).href;

async function precache() {
  const cache = await caches.open(CACHE);
  await Promise.all(BUILD.files.map(async (file) => {
    const url = new URL(file, scope).href;
    if (await cache.match(url)) return;
    const response = await fetch(url, {cache: "no-cache"});
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    await cache.put(url, response);
  }));
}

async function dropOldCaches() {
  const names = await caches.keys();
  await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)));
}

self.addEventListener("install", (event) => {
  event.waitUntil(precache().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(dropOldCaches().then(() => self.clients.claim()));
});

// Files of the build come from the cache (a page load is the index); anything else goes to the
// network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  const key = request.mode === "navigate" && url.href === ENTRY ? INDEX : url.href;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(key);
    return hit || fetch(request);
  }));
});
