// The transfer code played in the browser build as a player does it, shared by the browser test
// and the measurement (bench/web/transfer.mjs): the loopback database, a player with a save of
// their own, the panel's buttons tapped and its fields typed into through the page's inputs.
import {spawn} from "node:child_process";
import {createInterface} from "node:readline";
import path from "node:path";
import assert from "node:assert/strict";

import {ROOT, activeNode, dump, phone, saveFileOf, shot, started, tapNode, textOf, waitForState} from "./browser.mjs";

const DATABASE = path.join(ROOT, "build", "release", "tests", "ougon-rest-test-server");
const PANEL = "Canvas/Transfer/Window/";

// The loopback JSON-tree database (tests/support/RestTestServer) with the hosted rules on
// "transfers"; built with the desktop release (scripts/build release).
export async function startDatabase() {
  const child = spawn(DATABASE, ["--guard", "transfers"], {stdio: ["pipe", "pipe", "inherit"]});
  const url = await new Promise((resolve, reject) => {
    child.once("error", (e) => reject(new Error(`${DATABASE}: ${e.message} (build it with scripts/build release)`)));
    createInterface({input: child.stdout}).once("line", resolve);
  });
  return {
    url,
    node: async (nodePath) => (await fetch(`${url}/${nodePath}.json`)).json(),
    close: () => child.stdin.end(),
  };
}

// A player's save: `play_time` seconds played and `gold` (displayed units), the rest defaults.
export function playerSave(playTime, gold) {
  return saveFileOf(JSON.stringify({keys: ["play_time", "gold"], values: [String(playTime), `${gold}00`]}));
}

// Waits until the node shows a text that `test` accepts; returns it.
export async function waitForText(page, suffix, test, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const text = await textOf(page, suffix);
    if (text !== undefined && test(text)) return text;
    assert.ok(Date.now() < deadline, `${suffix} still reads ${JSON.stringify(text)}`);
    await page.waitForTimeout(50);
  }
}

// A browser profile of its own whose player has `save`, at the title, pointed at the database.
export async function playerAtTitle(browser, databaseUrl, save, siteUrl) {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(`${siteUrl}?arg=--cloud-url&arg=${encodeURIComponent(databaseUrl)}`);
  await started(page);
  assert.equal(await page.evaluate((text) => window.ougon.importSave(new TextEncoder().encode(text)), save), "");
  await waitForState(page, "TITLE", 60);
  return {context, page};
}

// Types into the page's input laid over the panel's field `fieldPath`, as a phone's keyboard does.
export async function typeInto(page, fieldPath, text) {
  const screen = await dump(page);
  const field = activeNode(screen, fieldPath);
  assert.ok(field, `no field ${fieldPath}`);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const [x, y, w, h] = field.rect;
  // The input over the field is the one at its middle.
  const handle = await page.evaluateHandle(([cx, cy]) => document.elementFromPoint(cx, cy),
                                           [(x + w / 2) / ratio, (y + h / 2) / ratio]);
  assert.equal(await handle.evaluate((e) => e.className), "ougon-text-field", `no input over ${fieldPath}`);
  await handle.asElement().tap();
  await page.keyboard.type(text);
}

// From the title: the panel's issue page, the password twice, 発行. The code as shown and the
// time from the tap on 発行 to the code on screen.
export async function issueFromTitle(page, password) {
  await tapNode(page, "TitlePanel/TransferButton");
  await waitForText(page, `${PANEL}Menu/IssueOpen/Text`, () => true);
  await tapNode(page, "Menu/IssueOpen");
  await waitForText(page, `${PANEL}Issue/Form/PasswordCaption`, () => true);
  await typeInto(page, "Issue/Form/Password", password);
  await typeInto(page, "Issue/Form/Again", password);
  const begin = Date.now();
  await tapNode(page, "Issue/Form/IssueButton");
  const code = await waitForText(page, `${PANEL}Issue/Result/Code`, (t) => /^[2-9A-Z]{4}-[2-9A-Z]{4}-[2-9A-Z]{4}$/.test(t));
  return {code, ms: Date.now() - begin};
}

// From the title: the code and the password typed into the entry page, 入力, then 引き継ぐ once
// the save found is shown. Times from the tap on 入力: to the summary, and to the restored game's
// title (the game starts over from its logo). With `shots`, the typed page and the summary are
// kept as screenshots.
export async function restoreFromTitle(page, code, password, shots = false) {
  await tapNode(page, "TitlePanel/TransferButton");
  await waitForText(page, `${PANEL}Menu/EnterOpen/Text`, () => true);
  await tapNode(page, "Menu/EnterOpen");
  await waitForText(page, `${PANEL}Enter/CodeCaption`, () => true);
  await typeInto(page, "Enter/Code", code);
  await typeInto(page, "Enter/Password", password);
  if (shots) await shot(page, "transfer-entry");
  const begin = Date.now();
  await tapNode(page, "Enter/EnterButton");
  const summary = await waitForText(page, `${PANEL}Confirm/Summary`, (t) => t.length > 0);
  const found = Date.now() - begin;
  if (shots) await shot(page, "transfer-summary");
  await tapNode(page, "Confirm/Yes");
  await waitForState(page, "LOGO", 10);
  await waitForState(page, "TITLE", 60);
  return {summary, found, restored: Date.now() - begin};
}
