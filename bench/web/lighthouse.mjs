// Lighthouse's performance score of the first visit on a phone (its default: a mobile page, a
// simulated slow 4G and a 4x slower CPU), for the game's page and the floor page, alternating,
// each served as a real host serves it: http-server sending the precompressed .br and .gz files
// (web/precompress) with Content-Encoding.
//
//   node bench/web/lighthouse.mjs GAME_SITE FLOOR_SITE [--runs N]
//
// Prints the median of N runs (3 by default) of each figure, with the range of the score.
import {cp, mkdtemp, rm} from "node:fs/promises";
import {execFileSync} from "node:child_process";
import os from "node:os";
import path from "node:path";
import httpServer from "http-server";
import lighthouse from "lighthouse";
import * as chromeLauncher from "chrome-launcher";

import {ROOT, chromiumFlags, findChromium} from "../../tests/web/browser.mjs";

const args = process.argv.slice(2);
const [gameSite, floorSite] = args.filter((a, i) => !a.startsWith("--") && args[i - 1] !== "--runs");
const runs = args.includes("--runs") ? Number(args[args.indexOf("--runs") + 1]) : 3;
if (!gameSite || !floorSite || !(runs > 0)) {
  console.error("usage: node bench/web/lighthouse.mjs GAME_SITE FLOOR_SITE [--runs N]");
  process.exit(2);
}

const AUDITS = {
  fcp: "first-contentful-paint",
  lcp: "largest-contentful-paint",
  tbt: "total-blocking-time",
  si: "speed-index",
  cls: "cumulative-layout-shift",
};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// A copy of the site with its precompressed files beside, as `scripts/package web` ships it.
async function precompressed(site, work, name) {
  const dir = path.join(work, name);
  await cp(site, dir, {recursive: true});
  execFileSync(path.join(ROOT, "web", "precompress"), [dir], {stdio: "inherit"});
  return dir;
}

async function serve(root) {
  const server = httpServer.createServer({root, gzip: true, brotli: true, cache: -1, silent: true});
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {url: `http://127.0.0.1:${server.server.address().port}/`, close: () => server.close()};
}

// The browser tests' flags, less their choice of GL backend: Chromium picks its own, as in
// Lighthouse's own runs.
const flags = chromiumFlags().filter((f) => !f.startsWith("--use-gl=") && !f.startsWith("--use-angle="));

async function audit(root) {
  const server = await serve(root);
  const chrome = await chromeLauncher.launch({chromePath: findChromium(),
                                              chromeFlags: ["--headless=new", ...flags]});
  try {
    const {lhr} = await lighthouse(server.url, {port: chrome.port, onlyCategories: ["performance"],
                                                logLevel: "error"});
    if (lhr.runtimeError) throw new Error(`lighthouse: ${lhr.runtimeError.message}`);
    // A page that never drew its first frame would score well for the wrong reason.
    const marks = lhr.audits["user-timings"].details?.items || [];
    if (!marks.some((m) => m.name === "ougon-first-frame")) throw new Error(`${root}: no first frame drawn`);
    const out = {score: lhr.categories.performance.score * 100};
    for (const [key, id] of Object.entries(AUDITS)) out[key] = lhr.audits[id].numericValue;
    return out;
  } finally {
    await chrome.kill();
    server.close();
  }
}

const work = await mkdtemp(path.join(os.tmpdir(), "ougon-lighthouse-"));
try {
  const sites = {game: await precompressed(gameSite, work, "game"), floor: await precompressed(floorSite, work, "floor")};
  const results = {game: [], floor: []};
  for (let i = 0; i < runs; ++i) {
    for (const who of ["floor", "game"]) results[who].push(await audit(sites[who]));
  }
  const ms = (v) => `${Math.round(v)} ms`;
  console.log(`Lighthouse, mobile (simulated slow 4G, 4x CPU), median of ${runs} runs`);
  console.log("figure                   game                floor");
  const row = (label, key, show) => {
    const cell = (who) => show(median(results[who].map((r) => r[key])));
    console.log(`${label.padEnd(24)} ${cell("game").padEnd(19)} ${cell("floor")}`);
  };
  const range = (who) => {
    const scores = results[who].map((r) => r.score);
    return `${median(scores).toFixed(0)} (${Math.min(...scores)}-${Math.max(...scores)})`;
  };
  console.log(`${"performance score".padEnd(24)} ${range("game").padEnd(19)} ${range("floor")}`);
  row("first contentful paint", "fcp", ms);
  row("largest contentful paint", "lcp", ms);
  row("total blocking time", "tbt", ms);
  row("speed index", "si", ms);
  row("cumulative layout shift", "cls", (v) => v.toFixed(3));
} finally {
  await rm(work, {recursive: true, force: true});
}
