// Smoke suites in the engines of Safari (WebKitGTK, through WebKitWebDriver) and Firefox (ESR,
// through WebDriver BiDi with puppeteer-core), phone-sized: the page loads, the sound runs after
// the first touch where the engine can play sound here, the title comes, taps add gold, a
// purchase, a reload keeps the save, a second visit plays offline. Both need a display (WebGL):
// scripts/test runs them under xvfb-run.
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {existsSync} from "node:fs";
import {createServer} from "node:net";

import {saveFileOf, serve} from "./browser.mjs";

const FIELD = {x: 195, y: 520};
const GOLD = "Canvas/SafeArea/MenuPanel/Gold/Gold";
const H1_ROW = "Canvas/SafeArea/MenuPanel/MenuList/ScrollView/HumanContent/H1";
const MINI_BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const FIREFOX = "/usr/bin/firefox-esr";

// A returning player with gold for a purchase, so that no opening stands between load and play.
const PLAYER = saveFileOf(JSON.stringify({keys: ["play_time", "gold"], values: ["120", "100000"]}));

function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The few WebDriver commands the suite needs, against WebKitWebDriver and its MiniBrowser.
async function webkit() {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {stdio: "ignore"});
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {method, headers: {"Content-Type": "application/json"},
                                               body: body === undefined ? undefined : JSON.stringify(body)});
    const {value} = await response.json();
    if (value?.error) throw new Error(`${path}: ${value.error}: ${value.message}`);
    return value;
  };
  for (let i = 0; ; ++i) {
    try {
      await call("GET", "/status");
      break;
    } catch (e) {
      if (i > 100) throw e;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const {sessionId} = await call("POST", "/session", {capabilities: {alwaysMatch: {
    "webkitgtk:browserOptions": {binary: MINI_BROWSER, args: ["--automation", "--full-screen"]}}}});
  const session = (method, path, body) => call(method, `/session/${sessionId}${path}`, body);
  await session("POST", "/window/rect", {width: 390, height: 844});
  return {
    name: "WebKitGTK",
    sound: true,
    goto: (url) => session("POST", "/url", {url}),
    reload: () => session("POST", "/refresh", {}),
    evaluate: async (fn, ...args) => {
      const out = await session("POST", "/execute/async", {
        script: `const done = arguments[arguments.length - 1];
                 Promise.resolve((${fn})(...Array.from(arguments).slice(0, -1)))
                   .then((v) => done({v}), (e) => done({e: String(e)}));`,
        args});
      if (out.e) throw new Error(out.e);
      return out.v;
    },
    // The driver turns a touch into mouse events.
    tap: (x, y) => session("POST", "/actions", {actions: [{type: "pointer", id: "finger", parameters: {pointerType: "touch"},
      actions: [{type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport"},
                {type: "pointerDown", button: 0}, {type: "pause", duration: 100}, {type: "pointerUp", button: 0}]}]}),
    close: async () => {
      await session("DELETE", "").catch(() => {});
      driver.kill();
    },
  };
}

async function firefox() {
  const {default: puppeteer} = await import("puppeteer-core");
  const browser = await puppeteer.launch({browser: "firefox", executablePath: FIREFOX, headless: false,
                                          extraPrefsFirefox: {"media.autoplay.default": 1}});
  const page = (await browser.pages())[0] ?? await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
  return {
    name: "Firefox",
    // Without a sound server (as on this machine and CI) Firefox's audio context never runs, even
    // where autoplay is allowed: its state is reported, not held to "running".
    sound: false,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    tap: (x, y) => page.touchscreen.tap(x, y),
    close: () => browser.close(),
  };
}

async function until(engine, fn, what, seconds = 60, ...args) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await engine.evaluate(fn, ...args).catch(() => undefined);
    if (value) return value;
    assert.ok(Date.now() < deadline, `${engine.name}: ${what} not within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

const state = (engine, wanted, seconds) =>
  until(engine, (w) => window.ougon && w.includes(window.ougon.state()), `the state ${wanted}`, seconds, [].concat(wanted));

// The middle of a shown node, in CSS pixels.
async function tapNode(engine, path) {
  const rect = await until(engine, (p) => {
    const node = JSON.parse(window.ougon.dump()).nodes.find((n) => n.active && n.path.endsWith(p));
    return node && node.rect.map((v) => v / window.devicePixelRatio);
  }, `the node ${path}`, 10, path);
  await engine.tap(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
}

// The shop open. A tap that fell where the game took none (WebKitGTK's driver now and then) is
// made again, but only while the game still plays: a second tap on an open list would close it.
async function openShop(engine) {
  for (let tries = 0; tries < 3; ++tries) {
    await tapNode(engine, "Menu1");
    const opened = await state(engine, "MENU", 4).then(() => true, () => false);
    if (opened) return;
    if ((await engine.evaluate(() => window.ougon.state())) !== "GAME") break;
  }
  await state(engine, "MENU", 10);
}

const text = (engine, path) => engine.evaluate((p) => JSON.parse(window.ougon.dump()).nodes
  .find((n) => n.active && n.path === p)?.text, path);

async function smoke(engine, server) {
  const sound = {};
  await engine.goto(server.url);
  await until(engine, () => !!window.ougon, "the game's start");
  sound.before = (await engine.evaluate(() => window.ougon.audio())).state;
  await engine.tap(FIELD.x, FIELD.y);
  sound.after = (await until(engine, () => window.ougon.audio().state === "running" && "running", "running sound", 5)
    .catch(async () => (await engine.evaluate(() => window.ougon.audio())).state));
  if (engine.sound) {
    assert.equal(sound.before, "suspended", `${engine.name}: no sound before the first touch`);
    assert.equal(sound.after, "running", `${engine.name}: the first touch starts the sound`);
  }

  const why = await engine.evaluate((file) => window.ougon.importSave(new TextEncoder().encode(file)), PLAYER);
  assert.equal(why, "", "the prepared player is taken");
  await state(engine, "TITLE", 60);
  await engine.tap(FIELD.x, FIELD.y);
  await state(engine, "GAME", 10);
  const gold = await text(engine, GOLD);
  await engine.tap(FIELD.x, FIELD.y);
  await until(engine, ([p, g]) => JSON.parse(window.ougon.dump()).nodes.find((n) => n.active && n.path === p)?.text !== g,
              "gold from a tap", 10, [GOLD, gold]);

  await openShop(engine);
  const name = await text(engine, `${H1_ROW}/NameBg/Name`);
  await tapNode(engine, `${H1_ROW}/Button`);
  const bought = await until(engine, ([p, n]) => {
    const t = JSON.parse(window.ougon.dump()).nodes.find((x) => x.active && x.path === p)?.text;
    return t !== n && t;
  }, "the purchase", 10, [`${H1_ROW}/NameBg/Name`, name]);

  await engine.evaluate(() => window.ougon.exportSave().length);  // written before the reload
  await engine.reload();
  await state(engine, "TITLE", 60);
  await engine.tap(FIELD.x, FIELD.y);
  await state(engine, "GAME", 10);
  await openShop(engine);
  assert.equal(await text(engine, `${H1_ROW}/NameBg/Name`), bought, `${engine.name}: the reload kept the purchase`);

  await until(engine, async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated",
              "the service worker", 60);
  await server.close();
  await engine.goto(server.url);
  await state(engine, "TITLE", 60);
  return sound;
}

describe("other engines, phone-sized", {concurrency: false}, () => {
  before(() => {
    assert.ok(process.env.DISPLAY, "these need a display for WebGL: run under xvfb-run -a");
  });

  const engines = [["WebKitGTK", webkit, () => existsSync(MINI_BROWSER)], ["Firefox ESR", firefox, () => existsSync(FIREFOX)]];
  for (const [name, make, present] of engines) {
    test(name, async () => {
      assert.ok(present(), `${name} is installed (scripts/web-setup)`);
      // Under Xvfb, WebKitGTK's MiniBrowser now and then goes away mid-run (its driver then answers
      // "invalid session id"); the browser is started again, at most twice, and each loss is
      // logged. Any other failure, or a third loss, fails the test.
      for (let attempt = 1; ; ++attempt) {
        const server = await serve();
        const engine = await make();
        try {
          const sound = await smoke(engine, server);
          console.log(`${name}: sound before the first touch ${sound.before}, after it ${sound.after}`);
          return;
        } catch (e) {
          if (attempt > 2 || !/invalid session id/.test(String(e?.message))) throw e;
          console.log(`${name}: the browser went away (${e.message}); starting it again`);
        } finally {
          await engine.close().catch(() => {});
          await server.close();
        }
      }
    });
  }
});
