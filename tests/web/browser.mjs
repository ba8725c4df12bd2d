// What the browser tests and measurements share: a static server for build/web, Debian's (or the
// configured) Chromium driven by playwright-core, and a phone-sized context.
import {createCipheriv, createDecipheriv} from "node:crypto";
import {createServer} from "node:http";
import {mkdir, readFile, readdir, stat} from "node:fs/promises";
import {accessSync, constants, readFileSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
export const SITE = path.join(ROOT, "build", "web");
// The development build (scripts/web build --dev), which takes a few arguments from its address.
export const DEV_SITE = path.join(ROOT, "build", "web-dev");
const SHOTS = path.join(ROOT, "build", "web-test-shots");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// A plain static server on a free port of 127.0.0.1, as any web server would serve the site.
// Paths in the returned object's `broken` set answer 500. close() stops it and drops open
// connections, so the next visit finds no server at all.
export async function serve(dir = SITE) {
  const broken = new Set();
  const server = createServer(async (request, response) => {
    try {
      let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
      if (name.endsWith("/")) name += "index.html";
      if (broken.has(name)) {
        response.writeHead(500, {"Content-Type": "text/plain"});
        response.end("broken on purpose");
        return;
      }
      const file = path.join(dir, path.normalize(name));
      if (!file.startsWith(dir) || !(await stat(file)).isFile()) throw new Error("no file");
      const body = await readFile(file);
      response.writeHead(200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                               "Content-Length": body.length});
      response.end(body);
    } catch {
      response.writeHead(404, {"Content-Type": "text/plain"});
      response.end("not found");
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    broken,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

// A stand-in for the backup's database on a free port of 127.0.0.1: answers every request (and
// the browser's CORS preflight) with "{}" and keeps each as "METHOD /path" in `requests`.
export async function database() {
  const requests = [];
  const http = createServer((request, response) => {
    requests.push(`${request.method} ${request.url}`);
    request.resume();
    request.on("end", () => {
      response.writeHead(200, {"Access-Control-Allow-Origin": "*", "Access-Control-Allow-Methods": "GET, PUT, PATCH, DELETE",
                               "Access-Control-Allow-Headers": "Content-Type", "Content-Type": "application/json"});
      response.end("{}");
    });
  });
  await new Promise((resolve) => http.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${http.address().port}`,
    requests,
    close: () => new Promise((resolve) => {
      http.closeAllConnections();
      http.close(resolve);
    }),
  };
}

// Every file under dir, as paths relative to it with "/" between folders, sorted.
export async function listFiles(dir, prefix = "") {
  const out = [];
  for (const entry of await readdir(dir, {withFileTypes: true})) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) out.push(...await listFiles(path.join(dir, entry.name), `${name}/`));
    else out.push(name);
  }
  return out.sort();
}

// OUGON_CHROMIUM names the browser; otherwise the first Chromium found on PATH.
export function findChromium() {
  if (process.env.OUGON_CHROMIUM) return process.env.OUGON_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome", "chrome"]) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no Chromium on PATH (install Debian's chromium, or set OUGON_CHROMIUM)");
}

// The flags keep a headless Chromium off the network except for the page's own server, and start
// sound only after the player's activation, as phones do.
export function chromiumFlags() {
  const args = ["--autoplay-policy=document-user-activation-required", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--use-gl=angle", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

export async function launch() {
  return chromium.launch({executablePath: findChromium(), headless: true, args: chromiumFlags()});
}

export const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
  locale: "ja-JP",
};

// A phone context with its own storage; collects what the page logs, for failure messages.
export async function phone(browser, options = {}) {
  const context = await browser.newContext({...PHONE, ...options});
  context.logs = [];
  context.on("page", (page) => watch(page, context.logs));
  return context;
}

function watch(page, logs) {
  page.on("console", (m) => logs.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => logs.push(`pageerror: ${e.message}`));
}

// The loading screen's failure ("wasm", "webgl", "download", "abort"), or "" while all is well.
export async function failure(page) {
  return page.evaluate(() => document.getElementById("loading").dataset.failure || "");
}

// Waits until the game has started in the page: window.ougon is there once the first frame is drawn.
export async function started(page, seconds = 60) {
  await page.waitForFunction(() => window.ougon, null, {timeout: seconds * 1000});
}

// Waits until the game's state is one of the wanted names; a game that stopped fails at once.
export async function waitForState(page, wanted, seconds = 30) {
  const names = [].concat(wanted);
  const handle = await page.waitForFunction((n) => {
    const stopped = document.getElementById("loading").dataset.failure;
    if (stopped) return `stopped: ${stopped}`;
    return window.ougon && n.includes(window.ougon.state()) ? "ok" : false;
  }, names, {timeout: seconds * 1000, polling: 100});
  const outcome = await handle.jsonValue();
  if (outcome !== "ok") throw new Error(`the game ${outcome} while waiting for ${names.join(" or ")}`);
}

// A finger's tap at a CSS point, held for holdMs as a finger is (Playwright's own tap puts the
// touch's start and end in the same instant, which can fall between two of the game's frames).
export async function tap(page, x, y, holdMs = 100) {
  page.touchSession ??= await page.context().newCDPSession(page);
  const session = page.touchSession;
  await session.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y, id: 1}]});
  await page.waitForTimeout(holdMs);
  await session.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
}

// Opens url in a page without running any of the test's script in it first (a driver's evaluate
// counts as the player's gesture, which would let the sound start): the page itself reports when
// the game has started, with the state of its sound then. It also keeps the audio contexts it
// makes in window.audioContexts, so that a test can stop them as a phone's system does.
export async function openUntouched(page, url) {
  let report;
  const reported = new Promise((resolve) => {
    report = resolve;
  });
  await page.exposeFunction("reportStarted", (sound) => report(sound));
  await page.addInitScript(() => {
    const made = [];
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        made.push(this);
      }
    };
    window.audioContexts = made;
    const timer = setInterval(() => {
      if (!window.ougon) return;
      clearInterval(timer);
      window.reportStarted(window.ougon.audio());
    }, 100);
  });
  await page.goto(url);
  return reported;
}

// Waits until the page's sound is in the state ("running", "suspended").
export async function waitForSound(page, state, seconds = 5) {
  await page.waitForFunction((s) => window.ougon.audio().state === s, state, {timeout: seconds * 1000, polling: 100});
}

// The page as the browser shows it ("visible") or hides it ("hidden": another tab, the phone
// locked), with the event the browser sends.
export async function setVisibility(page, state) {
  await page.evaluate((s) => {
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => s});
    Object.defineProperty(document, "hidden", {configurable: true, get: () => s === "hidden"});
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
}

// The save file as the browser's storage (IndexedDB) keeps it, read as UTF-8 text; "" for none.
export async function storedSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open("/ougon");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const store = request.result.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
      const all = store.getAllKeys();
      all.onerror = () => reject(all.error);
      all.onsuccess = () => {
        const key = all.result.find((k) => String(k).endsWith(".savedata.json"));
        if (key === undefined) return resolve("");
        const read = store.get(key);
        read.onerror = () => reject(read.error);
        read.onsuccess = () => {
          request.result.close();
          resolve(new TextDecoder().decode(read.result.contents));
        };
      };
    };
  }));
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.ougon.dump()));
}

// The shown node of a dump whose path is `suffix` or ends with "/suffix".
export function activeNode(screen, suffix) {
  return screen.nodes.find((n) => n.active && (n.path === suffix || n.path.endsWith(`/${suffix}`)));
}

export async function textOf(page, nodePath) {
  return activeNode(await dump(page), nodePath)?.text;
}

// Taps the middle of a node, from the dump's rectangle in canvas pixels.
export async function tapNode(page, suffix) {
  const screen = await dump(page);
  const node = activeNode(screen, suffix);
  if (!node) throw new Error(`no active node ${suffix} on the screen (${screen.scene})`);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const [x, y, w, h] = node.rect;
  await tap(page, (x + w / 2) / ratio, (y + h / 2) / ratio);
}

// A screenshot of the page into build/web-test-shots/NAME.png, to look at after the run.
export async function shot(page, name) {
  await mkdir(SHOTS, {recursive: true});
  await page.screenshot({path: path.join(SHOTS, `${name}.png`), timeout: 60000});
}

// In the page: the game's files are the file system's records in IndexedDB, one per path. Lists
// their paths; with breakSave, first replaces the save file's bytes with text that is no save.
export function storedFiles(breakSave) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open("/ougon");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction("FILE_DATA", breakSave ? "readwrite" : "readonly");
      const found = [];
      transaction.objectStore("FILE_DATA").openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) return;
        const key = String(cursor.key);
        found.push(key);
        if (breakSave && key.endsWith(".savedata.json")) {
          cursor.update({...cursor.value, contents: new TextEncoder().encode("this is no save file")});
        }
        cursor.continue();
      };
      transaction.oncomplete = () => resolve(found);
      transaction.onerror = () => reject(transaction.error);
    };
  });
}

// The save file's encryption as the browser build was configured (its CMake cache).
function saveCipher(make) {
  const cache = readFileSync(path.join(ROOT, "build", "web-cmake", "CMakeCache.txt"), "utf8");
  const setting = (name) => Buffer.from(cache.match(new RegExp(`^${name}:STRING=(.*)$`, "m"))[1]);
  const cipher = make("aes-128-cbc", setting("OUGON_SAVE_AES_KEY"), setting("OUGON_SAVE_AES_IV"));
  cipher.setAutoPadding(false);
  return cipher;
}

// A save file's text for a plaintext ({"keys":[...],"values":[...]}), as the game writes one.
export function saveFileOf(plain) {
  const bytes = Buffer.from(plain);
  const padded = Buffer.concat([bytes, Buffer.alloc((16 - (bytes.length % 16)) % 16)]);
  const cipher = saveCipher(createCipheriv);
  return "\ufeff" + Buffer.concat([cipher.update(padded), cipher.final()]).toString("base64") + "\n";
}

// The keys and values of a save file's bytes.
export function saveValues(bytes) {
  const text = Buffer.from(bytes).toString("utf8").replace(/^\ufeff/, "").trim();
  const decipher = saveCipher(createDecipheriv);
  const plain = Buffer.concat([decipher.update(Buffer.from(text, "base64")), decipher.final()]).toString("utf8");
  const {keys, values} = JSON.parse(plain.replace(/\0+$/, ""));
  return Object.fromEntries(keys.map((k, i) => [k, values[i]]));
}
