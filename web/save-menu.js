// The save file's way in and out of the browser: a small button, shown only before play (logo,
// opening, title) so it never covers the game, opens a panel that downloads the save file (which ougon-tool reads) or
// replaces the save with a chosen file.
"use strict";

window.ougonSaveMenu = (game) => {
  const FILE_NAME = "Ougon.Ougon.savedata.json";
  const button = document.getElementById("save-button");
  const panel = document.getElementById("save-panel");
  const status = panel.querySelector(".status");
  const chooser = panel.querySelector("input[type=file]");

  const say = (text) => {
    status.textContent = text;
  };
  const close = () => {
    panel.hidden = true;
    say("");
  };

  button.addEventListener("click", () => {
    panel.hidden = false;
  });
  panel.querySelector(".close").addEventListener("click", close);

  panel.querySelector(".export").addEventListener("click", () => {
    const bytes = game.exportSave();
    if (!bytes.length) return say("まだセーブデータがありません。");
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
    link.download = FILE_NAME;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say("セーブデータを書き出しました。");
  });

  panel.querySelector(".import").addEventListener("click", () => chooser.click());
  chooser.addEventListener("change", async () => {
    const file = chooser.files[0];
    chooser.value = "";
    if (!file) return;
    const why = game.importSave(new Uint8Array(await file.arrayBuffer()));
    if (why) return say(`読み込めませんでした: ${why}`);
    close();
  });

  // A new player can bring a save from another device during the opening; once play begins the
  // button goes, and the panel with it.
  setInterval(() => {
    const beforePlay = ["LOGO", "TITLE"].includes(game.state());
    button.hidden = !beforePlay;
    if (!beforePlay && !panel.hidden) close();
  }, 300);
};
