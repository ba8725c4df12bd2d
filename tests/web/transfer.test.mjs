// The transfer code between two browser profiles on phone-sized pages, through the loopback
// database: issued in one, typed into the page's inputs in the other, restored once. It runs on
// the development build, whose page may name a loopback database.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";

import {existsSync} from "node:fs";

import {DEV_SITE, launch, saveValues, serve, shot, storedFiles, textOf} from "./browser.mjs";
import {playerAtTitle, playerSave, issueFromTitle, restoreFromTitle, startDatabase} from "./transfer-flow.mjs";

let browser;
let server;
let database;

before(async () => {
  // The release takes no database address from its page: the development build does (loopback only).
  assert.ok(existsSync(DEV_SITE), `${DEV_SITE} is missing: scripts/web build --dev`);
  server = await serve(DEV_SITE);
  database = await startDatabase();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  database?.close();
});

test("a code issued in one profile restores the game in another, once", async () => {
  const first = await playerAtTitle(browser, database.url, playerSave(3723, 123456), server.url);
  const second = await playerAtTitle(browser, database.url, playerSave(60, 7), server.url);
  try {
    const {code} = await issueFromTitle(first.page, "ひみつpass");
    await shot(first.page, "transfer-issued");
    const node = await database.node(`transfers/${code.replaceAll("-", "")}`);
    assert.ok(node && node.sealed, "the sealed save is in the database");
    assert.equal(node.expires_at - node.issued_at, 30 * 24 * 3600 * 1000);

    // Typed as a player may: lower case, spaces for hyphens.
    const {summary} = await restoreFromTitle(second.page, code.toLowerCase().replaceAll("-", " "), "ひみつpass", true);
    assert.match(summary, /プレイ時間 1時間2分/);
    assert.match(summary, /ゴールド 123\.456A/);
    await shot(second.page, "transfer-restored-title");
    const restored = saveValues(await second.page.evaluate(() => Array.from(window.ougon.exportSave())));
    assert.ok(Number(restored.play_time) >= 3723, `restored play time ${restored.play_time}`);
    const files = await second.page.evaluate(storedFiles, false);
    assert.ok(files.some((f) => f.includes(".savedata.json.replaced-")), `kept in storage: ${files.join(", ")}`);
    assert.equal(await database.node(`transfers/${code.replaceAll("-", "")}`), null, "the code works once");
    assert.equal(await textOf(second.page, "TitlePanel/TransferButton/Text"), "引き継ぎ");
  } finally {
    await first.context.close();
    await second.context.close();
  }
});
