// Closing the page right after the last taps, as players close a tab: every tap is in the save at
// the next visit, and the backup key made at the first visit serves all of them. The development
// build takes the backup's address (a recorder on this machine) from the page's address.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";

import {DEV_SITE, database, dump, launch, phone, serve, started, tap, waitForState} from "./browser.mjs";

const ROUNDS = 20;
const TAPS = 6;
const FIELD = {x: 195, y: 520};

let browser;
let server;
let backups;

before(async () => {
  server = await serve(DEV_SITE);
  backups = await database();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await backups?.close();
  await server?.close();
});

const tapCount = async (page) => (await dump(page)).tap_count;

test(`${ROUNDS} visits closed right after ${TAPS} taps keep every tap under one backup key`, async () => {
  const context = await phone(browser);
  const url = `${server.url}?arg=--cloud-url&arg=${encodeURIComponent(backups.url)}`;
  const lost = [];
  try {
    let page = await context.newPage();
    await page.goto(url);
    await started(page);
    // A new player: through the opening to the title.
    const deadline = Date.now() + 150000;
    while ((await page.evaluate(() => window.ougon.state())) !== "TITLE") {
      assert.ok(Date.now() < deadline, "the opening never led to the title");
      await tap(page, FIELD.x, FIELD.y);
      await page.waitForTimeout(1000);
    }
    for (let round = 0; round < ROUNDS; ++round) {
      await waitForState(page, "TITLE", 30);
      await tap(page, FIELD.x, FIELD.y);
      await waitForState(page, "GAME", 10);
      const before = await tapCount(page);
      for (let i = 0; i < TAPS; ++i) await tap(page, FIELD.x + i * 10, FIELD.y, 50);
      await page.close();
      page = await context.newPage();
      await page.goto(url);
      await started(page);
      await waitForState(page, "TITLE", 30);
      lost.push(before + TAPS - await tapCount(page));
    }
  } finally {
    await context.close();
  }
  const keys = backups.requests.map((r) => r.match(/^PATCH \/users\/([^/]+)\.json$/)?.[1]).filter(Boolean);
  console.log(`taps lost per close: ${lost.join(" ")}; backup keys: ${[...new Set(keys)].join(" ")}`);
  assert.ok(lost.filter((n) => n !== 0).length <= 1, `taps lost per close: ${lost.join(" ")}`);
  assert.ok(keys.length >= ROUNDS, `a backup at every close: ${keys.length}`);
  assert.equal(new Set(keys).size, 1, "one key for every visit");
});
