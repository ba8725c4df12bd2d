// The page around the game: what the player sees when the browser cannot run it or the download
// fails, and how the service worker keeps one build and replaces it with the next.
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {cp, mkdtemp, readFile, rm, writeFile} from "node:fs/promises";
import os from "node:os";
import path from "node:path";

import {ROOT, SITE, failure, launch, listFiles, phone, serve, shot, started} from "./browser.mjs";

let browser;
let server;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The BUILD line that the site's assembly wrote into one of its scripts.
async function siteBuild(name) {
  return JSON.parse((await readFile(path.join(SITE, name), "utf8")).match(/const BUILD = (.*);/)[1]);
}

async function loadingScreen(page) {
  return page.evaluate(() => {
    const loading = document.getElementById("loading");
    return {
      failure: loading.dataset.failure || "",
      message: loading.querySelector(".message").hidden ? "" : loading.querySelector(".message").textContent,
      retry: !loading.querySelector(".retry").hidden,
      done: loading.classList.contains("done"),
    };
  });
}

describe("a browser that cannot run the game is told why", () => {
  const cases = [
    {name: "no WebAssembly", failure: "wasm", words: "WebAssembly",
     script: () => { delete window.WebAssembly; }},
    {name: "no WebGL", failure: "webgl", words: "WebGL",
     script: () => {
       const original = HTMLCanvasElement.prototype.getContext;
       HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
         return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
       };
     }},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const context = await phone(browser);
      try {
        await context.addInitScript(c.script);
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => document.getElementById("loading").dataset.failure, null, {timeout: 10000});
        const screen = await loadingScreen(page);
        assert.equal(screen.failure, c.failure);
        assert.match(screen.message, new RegExp(c.words));
        assert.match(screen.message, /遊べません/);
        assert.equal(screen.retry, false, "nothing to retry: the browser lacks it");
      } finally {
        await context.close();
      }
    });
  }
});

test("a failed download says so, and retry starts the game once the file comes", async () => {
  const context = await phone(browser);
  try {
    server.broken.add("/ougon.data");
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => document.getElementById("loading").dataset.failure, null, {timeout: 30000});
    const screen = await loadingScreen(page);
    assert.equal(screen.failure, "download");
    assert.match(screen.message, /ダウンロードに失敗しました/);
    assert.equal(screen.retry, true);
    await shot(page, "download-failed").catch(() => {});

    server.broken.delete("/ougon.data");
    await page.locator("#loading .retry").tap();
    await page.waitForFunction(() => window.ougon && document.getElementById("loading").classList.contains("done"),
                               null, {timeout: 60000});
    assert.equal(await failure(page), "");
  } finally {
    server.broken.delete("/ougon.data");
    await context.close();
  }
});

test("the loading screen counts the bytes of both downloads", async () => {
  const context = await phone(browser);
  try {
    const page = await context.newPage();
    const seen = [];
    await page.exposeFunction("reportBytes", (text) => seen.push(text));
    await page.addInitScript(() => {
      new MutationObserver(() => {
        const text = document.querySelector("#loading .bytes")?.textContent;
        if (text) window.reportBytes(text);
      }).observe(document, {subtree: true, childList: true, characterData: true});
    });
    await page.goto(server.url);
    await started(page);
    const {sizes} = await siteBuild("loader.js");
    const total = ((sizes["ougon.wasm"] + sizes["ougon.data"]) / 1048576).toFixed(1);
    assert.ok(seen.includes(`${total} / ${total} MB`), `the bar reached the whole: ${seen.slice(-3).join(" | ")}`);
  } finally {
    await context.close();
  }
});

test("the page names its language, says what it is, and names the loading bar", async () => {
  const context = await phone(browser);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    assert.equal(await page.getAttribute("html", "lang"), "ja");
    const description = await page.getAttribute('meta[name="description"]', "content");
    assert.ok(description?.includes("黄金"), description);
    assert.equal(await page.getByRole("progressbar", {name: "読み込みの進み具合"}).count(), 1);
  } finally {
    await context.close();
  }
});

describe("the service worker", () => {
  let dir;

  before(async () => {
    dir = await mkdtemp(path.join(os.tmpdir(), "ougon-site-"));
  });

  after(async () => {
    await rm(dir, {recursive: true, force: true});
  });

  // The same site under another version, as the next build would be.
  async function nextBuild(version) {
    await rm(dir, {recursive: true, force: true});
    await cp(SITE, dir, {recursive: true});
    for (const name of ["loader.js", "sw.js"]) {
      const file = path.join(dir, name);
      const text = await readFile(file, "utf8");
      await writeFile(file, text.replace(/("version": ")[^"]*"/, `$1${version}"`));
    }
  }

  // Polls an async condition in the page (waitForFunction takes a promise for a truthy answer).
  async function until(page, condition, seconds = 60) {
    const deadline = Date.now() + seconds * 1000;
    while (!(await page.evaluate(condition))) {
      assert.ok(Date.now() < deadline, `not within ${seconds} s: ${condition}`);
      await page.waitForTimeout(200);
    }
  }

  async function cacheNames(page) {
    return page.evaluate(async () => (await caches.keys()).sort());
  }

  test("keeps one build in a cache of its version and drops it for the next; the save stays", async () => {
    const own = await serve(dir);
    const context = await phone(browser);
    try {
      await nextBuild("first");
      const page = await context.newPage();
      await page.goto(own.url);
      await until(page, async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration?.active?.state === "activated";
      });
      assert.deepEqual(await cacheNames(page), ["ougon-first"]);
      const cached = await page.evaluate(async () => (await (await caches.open("ougon-first")).keys())
        .map((r) => new URL(r.url).pathname).sort());
      for (const file of ["/index.html", "/loader.js", "/ougon.js", "/ougon.wasm", "/ougon.data", "/manifest.webmanifest"]) {
        assert.ok(cached.includes(file), `${file} cached: ${cached.join(", ")}`);
      }
      const databases = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));

      await nextBuild("second");
      await page.reload();
      // The new worker fills its cache, takes over and drops the old cache; the visit after that
      // runs the new build.
      await until(page, async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !registration.installing && !registration.waiting && registration.active.state === "activated" &&
               (await caches.keys()).join() === "ougon-second";
      });
      await page.reload();
      await started(page);
      assert.equal(await page.evaluate(() => window.ougon.version), "second");
      assert.deepEqual(await cacheNames(page), ["ougon-second"]);
      const after = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
      for (const name of databases) assert.ok(after.includes(name), `storage ${name} kept`);
    } finally {
      await context.close();
      await own.close();
    }
  });
});

describe("the assembled site", () => {
  // The relinking kit is for whoever wants to link the game anew, not for play.
  test("the service worker keeps every file of the site but itself and the relinking kit", async () => {
    const build = await siteBuild("sw.js");
    const kept = (await listFiles(SITE)).filter((n) => n !== "sw.js" && !n.startsWith("relink/"));
    assert.deepEqual([...build.files].sort(), kept);
    assert.ok(build.files.includes("credits.html"), "the credits read offline");
    const loader = await siteBuild("loader.js");
    assert.equal(loader.version, build.version);
  });

  test("the title bar and the cache's version name the game's release", async () => {
    const release = (await readFile(path.join(ROOT, "CMakeLists.txt"), "utf8")).match(/project\(Ougon VERSION (\S+)/)[1];
    const title = (await readFile(path.join(SITE, "index.html"), "utf8")).match(/<title>(.*)<\/title>/)[1];
    assert.equal(title, `黄金 ver. ${release}`);
    for (const name of ["loader.js", "sw.js"]) {
      const build = await siteBuild(name);
      assert.match(build.version, new RegExp(`^${release.replaceAll(".", "\\.")}-[0-9a-f]{16}$`), name);
    }
  });

  test("the credits page names each web library at the version it was built from", async () => {
    const cache = await readFile(path.join(ROOT, "build", "web-cmake", "CMakeCache.txt"), "utf8");
    const prefix = cache.match(/^OUGON_WEB_PREFIX:PATH=(.*)$/m)[1];
    const versions = (await readFile(path.join(prefix, "versions"), "utf8")).trim().split("\n");
    const page = await readFile(path.join(SITE, "credits.html"), "utf8");
    assert.ok(versions.length >= 8, "the sources and emscripten");
    for (const line of versions) {
      const [name, version] = line.split(" ");
      const source = name === "emscripten" ? "Emscripten" : `Debian source package ${name}`;
      assert.ok(page.includes(`(${source} ${version})`), `${name} ${version}`);
    }
    for (const licence of ["LGPL-3", "GPL-3", "Zlib", "FTL", "Apache-2.0", "OFL-1.1"]) {
      assert.ok(page.includes(`id="license-${licence}"`), `the text of ${licence}`);
    }
  });

  // mini-gmp is linked in statically under the LGPL: the kit must link the same game again.
  test("the relinking kit links the release's ougon.wasm again", async () => {
    const kits = (await listFiles(path.join(SITE, "relink")));
    assert.equal(kits.length, 1);
    assert.ok((await readFile(path.join(SITE, "credits.html"), "utf8")).includes(`href="relink/${kits[0]}"`));
    const work = await mkdtemp(path.join(os.tmpdir(), "ougon-relink-"));
    try {
      execFileSync("tar", ["-xzf", path.join(SITE, "relink", kits[0]), "-C", work]);
      const kit = path.join(work, kits[0].replace(/\.tar\.gz$/, ""));
      execFileSync(path.join(kit, "relink"), {stdio: "pipe"});
      for (const name of ["ougon.wasm", "ougon.data"]) {
        assert.ok((await readFile(path.join(kit, name))).equals(await readFile(path.join(SITE, name))), name);
      }
      // Each link names its data package anew.
      const uuid = (text) => text.replace(/"package_uuid":"[^"]*"/, "");
      assert.equal(uuid(await readFile(path.join(kit, "ougon.js"), "utf8")),
                   uuid(await readFile(path.join(SITE, "ougon.js"), "utf8")));
    } finally {
      await rm(work, {recursive: true, force: true});
    }
  });

  test("every icon the manifest and the page name is a PNG of the size they state", async () => {
    const manifest = JSON.parse(await readFile(path.join(SITE, "manifest.webmanifest"), "utf8"));
    const page = await readFile(path.join(SITE, "index.html"), "utf8");
    const named = manifest.icons.map((i) => ({src: i.src, sizes: i.sizes}));
    for (const m of page.matchAll(/<link rel="(?:icon|apple-touch-icon)"[^>]*sizes="(\d+x\d+)" href="([^"]+)"/g)) {
      named.push({src: m[2], sizes: m[1]});
    }
    const wanted = ["192x192", "512x512", "180x180"];
    for (const size of wanted) assert.ok(named.some((i) => i.sizes === size), `an icon of ${size}`);
    assert.ok(manifest.icons.some((i) => i.purpose === "maskable"), "a maskable icon");
    for (const icon of named) {
      const png = await readFile(path.join(SITE, icon.src));
      assert.equal(png.subarray(1, 4).toString(), "PNG", `${icon.src} is a PNG`);
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
  });
});
