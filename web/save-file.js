// The save file's way in and out of the browser, for the game's own buttons (and tools): a
// download of the save, and the browser's file chooser whose file replaces the save. The chooser
// must open within a few seconds of the player's touch, as browsers ask of file choosers.
"use strict";

window.ougonSaveFile = (module) => {
  const FILE_NAME = "Ougon.Ougon.savedata.json";
  const chooser = document.createElement("input");
  chooser.type = "file";
  chooser.accept = ".json,application/octet-stream";
  chooser.hidden = true;
  document.body.appendChild(chooser);

  chooser.addEventListener("change", async () => {
    const file = chooser.files[0];
    chooser.value = "";
    if (!file) return;
    const why = module.ougonImportSave(new Uint8Array(await file.arrayBuffer()));
    if (why) console.error(`save not taken: ${why}`);
    if (typeof module.ougonLoadFromFileDone === "function") module.ougonLoadFromFileDone(why);
  });

  // Downloads the save; "" when done, else why not.
  module.ougonSaveToFile = () => {
    const bytes = module.ougonExportSave();
    if (!bytes.length) return "まだセーブデータがありません。";
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
    link.download = FILE_NAME;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return "";
  };

  module.ougonLoadFromFile = () => chooser.click();
};
