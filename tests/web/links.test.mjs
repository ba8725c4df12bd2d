// A link to the released game is anyone's to write: whatever its address says (?arg=...), the
// game sends nothing to another host, shows no developer tools, leaves the save as it was and
// starts as always.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {createServer} from "node:http";
import {readFile} from "node:fs/promises";
import path from "node:path";

import {ROOT, activeNode, dump, launch, phone, serve, setVisibility, started, storedSave, waitForState} from "./browser.mjs";

let browser;
let server;
let recorder;

// A server on this machine that only counts what reaches it: the address a link names.
function record() {
  const seen = [];
  const http = createServer((request, response) => {
    seen.push(`${request.method} ${request.url}`);
    response.writeHead(200, {"Access-Control-Allow-Origin": "*", "Content-Type": "application/json"});
    response.end("{}");
  });
  return new Promise((resolve) => http.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${http.address().port}`,
    seen,
    close: () => new Promise((done) => {
      http.closeAllConnections();
      http.close(done);
    }),
  })));
}

before(async () => {
  server = await serve();
  recorder = await record();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await recorder?.close();
  await server?.close();
});

// The backup address the build itself was given (its setting), the one other host it may reach.
async function buildsBackupOrigin() {
  const cache = await readFile(path.join(ROOT, "build", "web-cmake", "CMakeCache.txt"), "utf8");
  const url = cache.match(/^OUGON_FIREBASE_DB_URL_PROD:STRING=(.*)$/m)?.[1] || "";
  return url ? new URL(url).origin : "";
}

test("a link's arguments change nothing in the released game", async () => {
  const links = [
    ["--cloud-url", recorder.url],
    ["--dev"],
    ["--frame-log", "/ougon/Ougon.Ougon.savedata.json"],
    ["--assets", "/nowhere"],
  ];
  const allowed = new Set([new URL(server.url).origin, await buildsBackupOrigin()]);
  const context = await phone(browser, {serviceWorkers: "block"});
  const elsewhere = [];
  context.on("request", (r) => {
    if (!allowed.has(new URL(r.url()).origin)) elsewhere.push(r.url());
  });
  try {
    // A player with a save in storage.
    let page = await context.newPage();
    await page.goto(server.url);
    await started(page);
    await page.waitForFunction(() => window.ougon.exportSave().length > 0, null, {timeout: 60000});
    await page.waitForTimeout(1000);
    await page.close();

    for (const link of links) {
      const query = link.map((a) => `arg=${encodeURIComponent(a)}`).join("&");
      page = await context.newPage();
      await page.goto(`${server.url}manifest.webmanifest`);  // the site's storage, without the game
      const saved = await storedSave(page);
      assert.notEqual(saved, "", "a save in storage");
      await page.goto(`${server.url}?${query}`);
      await started(page);
      await page.waitForFunction(() => ["LOGO", "TITLE"].includes(window.ougon.state()), null, {timeout: 30000});
      await page.waitForTimeout(1500);
      assert.equal(activeNode(await dump(page), "Canvas/SafeArea/DebugText"), undefined, `${query}: no developer log`);
      // The file the game holds is the one stored (a save would write a new one; none falls due
      // before play).
      const held = await page.evaluate(() => window.ougon.readFile("/ougon/Ougon.Ougon.savedata.json"));
      assert.ok(held === saved, `${query}: the save is as it was`);
      // Hidden, the game saves and sends its backup: to the build's own address only.
      await setVisibility(page, "hidden");
      await page.waitForTimeout(1500);
      await page.close();
    }
    assert.deepEqual(recorder.seen, [], "nothing reached the address a link named");
    assert.deepEqual(elsewhere, [], "no request left for another host");
  } finally {
    await context.close();
  }
});
