// The browser build played on a phone-sized page, as a player would: by taps, reading what the
// game shows through window.ougon rather than pixels. One player's visits run in order; the broken
// save has a player of its own.
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";

import {PHONE, activeNode, dump, launch, openUntouched, phone, saveFileOf, serve, setVisibility, shot, started, storedFiles,
        tap, tapNode, textOf, waitForSound, waitForState} from "./browser.mjs";

const GOLD = "Canvas/SafeArea/MenuPanel/Gold/Gold";
const H1_ROW = "Canvas/SafeArea/MenuPanel/MenuList/ScrollView/HumanContent/H1";  // the shop's first row
const H1_NAME = `${H1_ROW}/NameBg/Name`;  // "Lv1 見習い鉱夫"
const FIELD = {x: 195, y: 520};  // CSS pixels, on the field between the HUD and the menu bar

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

async function open(context, url = server.url) {
  const page = await context.newPage();
  await page.goto(url);
  await started(page);
  return page;
}

// The shop open, its first row's button ready for a tap.
async function openShop(page) {
  await tapNode(page, "Menu1");
  await waitForState(page, "MENU", 5);
  await page.waitForFunction((p) => JSON.parse(window.ougon.dump()).nodes
    .some((n) => n.active && n.path === p && n.interactable), `${H1_ROW}/Button`, {timeout: 10000, polling: 100});
}

// From a start of the game scene through the title to play.
async function throughTitle(page) {
  await waitForState(page, "TITLE", 30);
  await tap(page, FIELD.x, FIELD.y);
  await waitForState(page, "GAME", 10);
}

// Expects the game to show a value that differs from before within seconds.
async function waitForChange(page, nodePath, before) {
  await page.waitForFunction(([p, b]) => {
    const node = JSON.parse(window.ougon.dump()).nodes.find((n) => n.active && n.path === p);
    return node && node.text !== b;
  }, [nodePath, before], {timeout: 15000, polling: 100});
  return textOf(page, nodePath);
}

describe("one player's visits on a phone", {concurrency: false}, () => {
  let context;
  let page;

  before(async () => {
    context = await phone(browser);
    // The page's clock can be moved on (the wall clock only, as when a phone sleeps); Playwright's
    // own fake clock would slow every screenshot down to seconds.
    await context.addInitScript(() => {
      const now = Date.now.bind(Date);
      let ahead = 0;
      Date.now = () => now() + ahead;
      window.moveClockOn = (ms) => {
        ahead += ms;
      };
      // Counts the asks for persistent storage, which come at the first purchase only.
      window.persistAsked = 0;
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => {
        window.persistAsked += 1;
        return persist();
      };
    });
  });

  after(async () => {
    if (process.exitCode && context) console.error(context.logs.slice(-40).join("\n"));
    await context?.close();
  });

  test("a new player taps through the opening and the title to the field; the first touch starts the sound", async () => {
    page = await context.newPage();
    const sound = await openUntouched(page, server.url);
    assert.equal(sound.state, "suspended", "no sound before the player's first touch (a phone's autoplay rule)");
    await tap(page, FIELD.x, FIELD.y);
    await waitForSound(page, "running");
    assert.equal(await page.evaluate(() => document.getElementById("loading").classList.contains("done")), true);
    assert.ok(activeNode(await dump(page), "Opening/Text") || activeNode(await dump(page), "InitManager"),
              "a new player starts with the logo or the opening");
    await shot(page, "opening");
    // The story takes its time; taps while it is told lead nowhere, the one after it starts the game.
    const deadline = Date.now() + 150000;
    while (!activeNode(await dump(page), "TitlePanel")) {
      assert.ok(Date.now() < deadline, "the opening never led to the game scene");
      await tap(page, FIELD.x, FIELD.y);
      await page.waitForTimeout(1000);
    }
    await shot(page, "title");
    await throughTitle(page);
    await shot(page, "field");
    const first = (await page.evaluate(() => window.ougon.audio())).seconds;
    await page.waitForTimeout(1000);
    const later = (await page.evaluate(() => window.ougon.audio())).seconds;
    assert.ok(first >= 0 && later > first, `the music plays on: at ${first} s, then ${later} s`);
  });

  test("sound the system stopped (as iOS does in the background) runs again at the next touch", async () => {
    await page.evaluate(() => Promise.all(window.audioContexts.map((c) => c.suspend())));
    await waitForSound(page, "suspended");
    await tap(page, FIELD.x, FIELD.y);
    await waitForSound(page, "running");
  });

  test("taps on the field add gold", async () => {
    let gold = await textOf(page, GOLD);
    for (let i = 0; i < 3; ++i) {
      await tap(page, FIELD.x, FIELD.y);
      gold = await waitForChange(page, GOLD, gold);
    }
    assert.notEqual(gold, "0");
  });

  test("the shop opens and the first person's level is bought; then, not before, the storage is asked to stay", async () => {
    // Taps apart by more than a frame each, until the gold pays for the first level (20 gold).
    const deadline = Date.now() + 60000;
    while (Number(await textOf(page, GOLD)) < 25) {
      assert.ok(Date.now() < deadline, "the taps never paid for the first level");
      await tap(page, FIELD.x, FIELD.y);
      await page.waitForTimeout(150);
    }
    await openShop(page);
    const level = async () => Number((await textOf(page, H1_NAME)).match(/^Lv(\d+)/)[1]);
    const before = await level();
    const name = await textOf(page, H1_NAME);
    const gold = await textOf(page, GOLD);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, "no ask before a purchase");
    await tapNode(page, `${H1_ROW}/Button`);
    await waitForChange(page, H1_NAME, name);
    assert.equal(await level(), before + 1);
    assert.notEqual(await textOf(page, GOLD), gold, "the price was paid");
    assert.equal(await page.evaluate(() => window.persistAsked), 1, "asked at the purchase");
    await shot(page, "shop");
  });

  test("held sideways, a notice covers the game and takes the taps; upright, the open list is as it was", async () => {
    const notice = () => page.evaluate(() => getComputedStyle(document.getElementById("turn-upright")).display);
    assert.equal(await notice(), "none");
    const list = activeNode(await dump(page), H1_NAME).text;
    const taps = (await dump(page)).tap_count;
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForFunction(() => getComputedStyle(document.getElementById("turn-upright")).display === "flex",
                               null, {timeout: 5000});
    await shot(page, "sideways");
    await tap(page, 422, 195);
    await page.waitForTimeout(300);
    assert.equal((await dump(page)).tap_count, taps, "the tap went to the notice");
    await page.setViewportSize(PHONE.viewport);
    assert.equal(await notice(), "none");
    await waitForState(page, "MENU", 5);
    assert.equal(activeNode(await dump(page), H1_NAME)?.text, list, "the shop is still open");
  });

  test("a reload keeps the progress and skips the opening", async () => {
    await page.reload();
    await started(page);
    await throughTitle(page);
    assert.equal(activeNode(await dump(page), "Opening/Text"), undefined);
    assert.ok(await textOf(page, GOLD), "the gold label is shown");
    assert.notEqual(await textOf(page, GOLD), "0");
  });

  test("ten minutes hidden, then visible again, shows the return reward", async () => {
    await setVisibility(page, "hidden");
    await page.evaluate(() => window.moveClockOn(10 * 60 * 1000));
    await setVisibility(page, "visible");
    await waitForState(page, "DIALOG", 10);
    const screen = await dump(page);
    assert.equal(screen.dialog, "RETURN");
    assert.ok(screen.nodes.some((n) => n.active && (n.text || "").includes("お帰りなさい")),
              "the return dialog greets the player");
    await shot(page, "return");
  });

  test("a save made just before the page is closed is there at the next visit", async () => {
    await page.reload();
    await started(page);
    await throughTitle(page);
    let gold = await textOf(page, GOLD);
    for (let i = 0; i < 5; ++i) {
      await tap(page, FIELD.x, FIELD.y);
      gold = await waitForChange(page, GOLD, gold);
    }
    // The taps, not the gold: gold per second goes on until the save written as the page goes.
    const taps = (await dump(page)).tap_count;
    await page.close();
    page = await open(context);
    await waitForState(page, "TITLE", 30);
    assert.equal((await dump(page)).tap_count, taps);
  });

  test("the save goes to a file that a new player's browser takes in", async () => {
    await waitForState(page, "TITLE", 30);
    const gold = await textOf(page, GOLD);
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.evaluate(() => window.ougon.saveToFile())]);
    assert.equal(download.suggestedFilename(), "Ougon.Ougon.savedata.json");
    const file = await download.path();

    const other = await phone(browser);
    try {
      const newcomer = await open(other);
      const [chooser] = await Promise.all([newcomer.waitForEvent("filechooser"),
                                           newcomer.evaluate(() => window.ougon.loadFromFile())]);
      await chooser.setFiles(file);
      await waitForState(newcomer, "TITLE", 60);
      assert.equal(await textOf(newcomer, GOLD), gold);
    } finally {
      await other.close();
    }
  });

  test("the page's safe-area insets reach the game", async () => {
    const safeArea = async () => activeNode(await dump(page), "Canvas/SafeArea").rect;
    const [, top, , height] = await safeArea();
    // As a notch and a home bar would leave them, above and below the game.
    await page.addStyleTag({content: "#safe-area-probe { padding: 120px 0 110px 0 !important; }"});
    await page.evaluate(() => window.dispatchEvent(new Event("resize")));
    await page.waitForFunction(([p, h]) => {
      const node = JSON.parse(window.ougon.dump()).nodes.find((n) => n.active && n.path === p);
      return node && node.rect[3] < h;
    }, ["Canvas/SafeArea", height], {timeout: 10000, polling: 100});
    const [, insetTop, , insetHeight] = await safeArea();
    const ratio = await page.evaluate(() => window.devicePixelRatio);
    assert.ok(insetTop >= 120 * ratio - 1 && insetTop > top, `the safe area starts below the notch: ${insetTop}`);
    assert.ok(insetTop + insetHeight <= (844 - 110) * ratio + 1, "and ends above the home bar");
  });

  test("the options screen's credits button opens the release's credits page", async () => {
    await throughTitle(page);
    await tapNode(page, "MenuButton/Menu3");
    await waitForState(page, "MENU", 10);
    await page.waitForTimeout(700);  // the panel slides in
    const [credits] = await Promise.all([context.waitForEvent("page"), tapNode(page, "OptionContent/Button3")]);
    await credits.waitForLoadState();
    assert.equal(new URL(credits.url()).pathname, "/credits.html");
    assert.match(await credits.title(), /クレジット/);
    await shot(credits, "credits");
    await credits.close();
  });

  test("a second visit with the server gone still plays", async () => {
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (registration.active.state !== "activated") await new Promise((r) => setTimeout(r, 100));
    });
    await page.close();
    await server.close();
    page = await open(context);
    await throughTitle(page);
    const gold = await textOf(page, GOLD);
    await tap(page, FIELD.x, FIELD.y);
    await waitForChange(page, GOLD, gold);
    await shot(page, "offline");
    server = await serve();
  });
});

describe("Safari on an iPhone, in a tab", () => {
  test("the first purchase of a visit shows how to keep the save on the home screen, until told not to", async () => {
    const context = await phone(browser, {userAgent: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) " +
      "AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1"});
    await context.addInitScript(() => Object.defineProperty(Navigator.prototype, "standalone", {get: () => false}));
    const player = saveFileOf(JSON.stringify({keys: ["play_time", "gold"], values: ["120", "100000"]}));
    const shown = (page) => page.evaluate(() => !document.getElementById("home-screen-hint").hidden);
    const buy = async (page) => {
      await throughTitle(page);
      await openShop(page);
      await tapNode(page, `${H1_ROW}/Button`);
    };
    try {
      const page = await open(context);
      assert.equal(await page.evaluate((f) => window.ougon.importSave(new TextEncoder().encode(f)), player), "");
      await buy(page);
      await page.waitForFunction(() => !document.getElementById("home-screen-hint").hidden, null, {timeout: 5000});
      await shot(page, "home-screen-hint");
      await page.locator("#home-screen-hint .never").tap();
      assert.equal(await shown(page), false);
      await page.reload();
      await started(page);
      await buy(page);
      await page.waitForTimeout(500);
      assert.equal(await shown(page), false, "not again once the player said so");
    } finally {
      await context.close();
    }
  });
});

describe("a broken save in storage", () => {
  test("is set aside and the player is told", async () => {
    const context = await phone(browser);
    try {
      const page = await open(context);
      // The save exists once the game has written it (at once for a new player's storage).
      await page.waitForFunction(() => window.ougon.exportSave().length > 0, null, {timeout: 60000});
      // Broken while no game runs on it (a running game writes its own save as the page goes).
      await page.goto(`${server.url}manifest.webmanifest`);
      const stored = await page.evaluate(storedFiles, true);
      assert.ok(stored.some((n) => n.endsWith(".savedata.json")), `a save in storage: ${stored.join(", ")}`);
      await page.goto(server.url);
      await started(page);
      await page.waitForFunction(() => JSON.parse(window.ougon.dump()).nodes
        .some((n) => n.active && n.path.endsWith("InitManager/Notice/Message") && n.text), null, {timeout: 20000});
      await shot(page, "broken-save");
      // The unreadable file is kept under another name in the browser's storage, not overwritten.
      const deadline = Date.now() + 15000;
      let names = [];
      while (!names.some((n) => n.includes(".savedata.json.broken-"))) {
        assert.ok(Date.now() < deadline, `set aside in storage: ${names.join(", ")}`);
        await page.waitForTimeout(250);
        names = await page.evaluate(storedFiles, false);
      }
    } finally {
      await context.close();
    }
  });

  test("nested too deep to read is refused when imported, and the game plays on", async () => {
    const context = await phone(browser);
    try {
      const page = await open(context);
      const before = (await dump(page)).scene;
      const why = await page.evaluate((text) => window.ougon.importSave(new TextEncoder().encode(text)),
                                      deeplyNestedSave());
      assert.match(why, /nested deeper than/);
      assert.equal((await dump(page)).scene, before, "no start again from the logo");
    } finally {
      await context.close();
    }
  });
});

// A save whose JSON nests 120 000 deep (240 KB, far under the size limit): readable bytes that no
// reader may take in.
function deeplyNestedSave() {
  const depth = 120000;
  return saveFileOf(`{"keys":["gold"],"values":["1"],"x":${"[".repeat(depth)}${"]".repeat(depth)}}`);
}
