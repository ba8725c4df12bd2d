// Measures the browser build beside the floor page in headless Chromium on localhost:
//   - the first visit's download, gzipped (what a server with compression sends), file by file;
//   - navigation to the first drawn frame and to the title, game and floor alternating;
//   - frame times during play from the game's frame log, and the share over 16.7 ms.
//
//   node bench/web/measure.mjs --save FILE [--quick]
//
// FILE is a prepared save (a returning player with every facility), imported before the timed
// visits so they reach the title without the opening.
import {readFile} from "node:fs/promises";
import path from "node:path";
import {gzipSync} from "node:zlib";

import {DEV_SITE, ROOT, SITE, launch, phone, serve, started, waitForState} from "../../tests/web/browser.mjs";

const FLOOR = path.join(ROOT, "build", "web-floor");
const args = process.argv.slice(2);
const quick = args.includes("--quick");
const savePath = args[args.indexOf("--save") + 1];
if (!args.includes("--save") || !savePath) {
  console.error("usage: node bench/web/measure.mjs --save FILE [--quick]");
  process.exit(2);
}
const RUNS = quick ? 3 : 7;
const PLAY_SECONDS = quick ? 8 : 20;
const FRAME_BUDGET_MS = 16.7;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;

// Every file a first visit fetches, gzipped at level 9: the service worker and the files it keeps
// (its build line lists them), not what the site holds beside them for a download by hand.
async function firstVisitFiles(dir) {
  const worker = await readFile(path.join(dir, "sw.js"), "utf8");
  const build = worker.match(/^const BUILD = (.*);$/m);
  if (!build) throw new Error(`${dir}/sw.js has no build line`);
  return ["sw.js", ...JSON.parse(build[1]).files];
}

async function downloadSize(dir) {
  const rows = [];
  for (const name of await firstVisitFiles(dir)) {
    const body = await readFile(path.join(dir, name));
    rows.push({name, raw: body.length, gzip: gzipSync(body, {level: 9}).length});
  }
  return rows.sort((a, b) => b.gzip - a.gzip);
}

// One timed visit: a fresh page of a context whose storage holds the prepared save (no service
// worker, so every visit loads from the server). Milliseconds from navigation start.
async function timedVisit(context, url, titled) {
  const page = await context.newPage();
  await page.addInitScript(() => {
    const watch = () => {
      if (window.ougon && window.ougon.state() === "TITLE") performance.mark("ougon-title");
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await page.goto(url);
  await page.waitForFunction((t) => performance.getEntriesByName(t ? "ougon-title" : "ougon-first-frame").length,
                             titled, {timeout: 120000, polling: 50});
  const marks = await page.evaluate(() => Object.fromEntries(["ougon-first-frame", "ougon-title"].map((n) => {
    const entry = performance.getEntriesByName(n)[0];
    return [n, entry ? entry.startTime : null];
  })));
  await page.close();
  return marks;
}

async function withSave(browser, url, save) {
  const context = await phone(browser, {serviceWorkers: "block"});
  const page = await context.newPage();
  await page.goto(url);
  await started(page, 120);
  const why = await page.evaluate((bytes) => window.ougon.importSave(new Uint8Array(bytes)), [...save]);
  if (why) throw new Error(`the prepared save was refused: ${why}`);
  await waitForState(page, "TITLE", 60);
  await page.close();
  return context;
}

async function startTimes(browser, game, floor, save) {
  const gameContext = await withSave(browser, game.url, save);
  const floorContext = await phone(browser, {serviceWorkers: "block"});
  const times = {gameFrame: [], gameTitle: [], floorFrame: []};
  try {
    for (let i = 0; i < RUNS; ++i) {
      const g = await timedVisit(gameContext, game.url, true);
      times.gameFrame.push(g["ougon-first-frame"]);
      times.gameTitle.push(g["ougon-title"]);
      const f = await timedVisit(floorContext, floor.url, false);
      times.floorFrame.push(f["ougon-first-frame"]);
    }
  } finally {
    await gameContext.close();
    await floorContext.close();
  }
  return times;
}

const FRAME_LOG = "/frames.log";  // in the game's own (in-memory) file system

// Play with a tap every 150 ms for PLAY_SECONDS after two seconds of settling; the frame log's
// monotonic clock gives each frame's interval.
async function frameTimes(browser, game, save) {
  const context = await withSave(browser, game.url, save);
  try {
    const page = await context.newPage();
    await page.goto(`${game.url}?arg=--frame-log&arg=${FRAME_LOG}`);
    await waitForState(page, "TITLE", 60);
    await page.touchscreen.tap(195, 520);
    await waitForState(page, "GAME", 10);
    await page.waitForTimeout(2000);
    const from = await page.evaluate((f) => window.ougon.readFile(f).split("\n").length, FRAME_LOG);
    const end = Date.now() + PLAY_SECONDS * 1000;
    for (let i = 0; Date.now() < end; ++i) {
      await page.touchscreen.tap(120 + (i % 6) * 30, 480 + (i % 4) * 25);
      await page.waitForTimeout(150);
    }
    const lines = (await page.evaluate((f) => window.ougon.readFile(f), FRAME_LOG)).trim().split("\n");
    const clock = lines.slice(from).map((l) => Number(l.split(" ")[0]));
    const intervals = clock.slice(1).map((t, i) => (t - clock[i]) / 1e6);
    return intervals;
  } finally {
    await context.close();
  }
}

const save = await readFile(savePath);
const gameSize = await downloadSize(SITE);
const floorSize = await downloadSize(FLOOR);
const game = await serve(SITE);
const floor = await serve(FLOOR);
// The frame log is asked for in the page's address, which only a development build takes.
const dev = await serve(DEV_SITE);
const browser = await launch();
let times;
let intervals;
try {
  times = await startTimes(browser, game, floor, save);
  intervals = await frameTimes(browser, dev, save);
} finally {
  await browser.close();
  await game.close();
  await floor.close();
  await dev.close();
}

const total = (rows) => rows.reduce((s, r) => s + r.gzip, 0);
console.log("first visit, gzipped (level 9), file by file:");
for (const r of gameSize) console.log(`  ${r.name.padEnd(28)} ${kb(r.raw).padStart(9)} -> ${kb(r.gzip).padStart(8)}`);
const ms = (x) => `${x.toFixed(0)} ms`;
const range = (xs) => `${ms(Math.min(...xs))}–${ms(Math.max(...xs))}`;
const over = intervals.filter((x) => x > FRAME_BUDGET_MS).length / intervals.length;
const rows = [
  ["figure", "game", "floor", "game / floor", "target"],
  ["first visit download, gzipped", mb(total(gameSize)), mb(total(floorSize)), "", "≤ 4 MB"],
  ["navigation to first drawn frame, median (range)", `${ms(median(times.gameFrame))} (${range(times.gameFrame)})`,
   `${ms(median(times.floorFrame))} (${range(times.floorFrame)})`,
   `${(median(times.gameFrame) / median(times.floorFrame)).toFixed(2)}x`, "≤ 2x"],
  ["navigation to the title, median (range)", `${ms(median(times.gameTitle))} (${range(times.gameTitle)})`,
   `${ms(median(times.floorFrame))} (first frame)`,
   `${(median(times.gameTitle) / median(times.floorFrame)).toFixed(2)}x`, "≤ 2x"],
  ["frame interval in play, median / p95 / p99",
   `${median(intervals).toFixed(1)} / ${quantile(intervals, 0.95).toFixed(1)} / ${quantile(intervals, 0.99).toFixed(1)} ms`,
   "", "", ""],
  [`frames over ${FRAME_BUDGET_MS} ms`, `${(over * 100).toFixed(1)} % of ${intervals.length}`, "", "", ""],
];
console.log(`\n${RUNS} visits each, alternating; ${PLAY_SECONDS} s of play with taps; headless Chromium, 390 x 844 at 3x`);
for (const r of rows) console.log(`| ${r.join(" | ")} |`);
