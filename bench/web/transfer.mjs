// The transfer code in the browser build, measured in headless Chromium on localhost against the
// loopback database, beside its floors from the same run:
//   - the key derivation (PBKDF2-HMAC-SHA256 at the build's rounds) as the page's log reports it
//     for sealing and for opening; floor: the same derivation in native code (Node's OpenSSL);
//   - the sealed node's size; floor: the save file it seals;
//   - from the tap on 入力 to the save's summary, and on to play in the restored game (引き継ぐ
//     and the title tapped as soon as each shows); floor: a GET of the node from this process.
//
//   node bench/web/transfer.mjs [--runs N]     (after scripts/build release and scripts/web build --dev)
import {pbkdf2Sync, randomBytes} from "node:crypto";

import {DEV_SITE, launch, serve, tap, waitForState} from "../../tests/web/browser.mjs";
import {issueFromTitle, playerAtTitle, playerSave, restoreFromTitle, startDatabase} from "../../tests/web/transfer-flow.mjs";

const args = process.argv.slice(2);
const RUNS = args.includes("--runs") ? Number(args[args.indexOf("--runs") + 1]) : 5;
const ROUNDS = 200000;  // TransferSeal::ROUNDS
const FIELD = {x: 195, y: 520};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const logged = (logs, what) => logs.map((l) => l.match(new RegExp(`${what} \\((\\d+) ms\\)`))).filter(Boolean)
  .map((m) => Number(m[1]));

const site = await serve(DEV_SITE);
const database = await startDatabase();
const browser = await launch();
const rows = {seal: [], open: [], native: [], sealed: [], save: [], found: [], playing: [], get: []};
try {
  for (let run = 0; run < RUNS; ++run) {
    const first = await playerAtTitle(browser, database.url, playerSave(3723, 123456), site.url);
    const second = await playerAtTitle(browser, database.url, playerSave(60, 7), site.url);
    const {code} = await issueFromTitle(first.page, "ひみつpass");
    const plain = code.replaceAll("-", "");
    const node = await database.node(`transfers/${plain}`);
    rows.sealed.push(JSON.stringify(node).length);
    rows.save.push((await first.page.evaluate(() => window.ougon.exportSave().length)));
    const getBegin = performance.now();
    await database.node(`transfers/${plain}`);
    rows.get.push(performance.now() - getBegin);

    const begin = Date.now();
    const {found} = await restoreFromTitle(second.page, code, "ひみつpass");
    await tap(second.page, FIELD.x, FIELD.y);
    await waitForState(second.page, "GAME", 10);
    rows.found.push(found);
    rows.playing.push(Date.now() - begin);
    rows.seal.push(...logged(first.context.logs, "引き継ぎデータを封印しました"));
    rows.open.push(...logged(second.context.logs, "引き継ぎデータを開きました"));
    const nativeBegin = performance.now();
    pbkdf2Sync("ひみつpass", randomBytes(16), ROUNDS, 32, "sha256");
    rows.native.push(performance.now() - nativeBegin);
    await first.context.close();
    await second.context.close();
  }
} finally {
  await browser.close();
  await site.close();
  database.close();
}

const ms = (xs) => `${median(xs).toFixed(0)} ms`;
console.log(`runs: ${RUNS} (medians)`);
console.log(`key derivation and seal, in the page (${ROUNDS} rounds): ${ms(rows.seal)} (max ${Math.max(...rows.seal)} ms)`);
console.log(`key derivation and opening, in the page: ${ms(rows.open)} (max ${Math.max(...rows.open)} ms)`);
console.log(`floor, the same derivation native: ${ms(rows.native)}`);
console.log(`sealed node: ${median(rows.sealed)} bytes; floor, the save file it seals: ${median(rows.save)} bytes`);
console.log(`入力 to the summary: ${ms(rows.found)}; floor, a GET of the node: ${median(rows.get).toFixed(1)} ms`);
console.log(`入力 to play in the restored game: ${ms(rows.playing)}`);
