// Safari deletes a site's storage, the save with it, after seven days without a visit in a Safari
// tab; a game on the home screen keeps it. So on an iPhone or iPad in a Safari tab the first
// purchase of a visit (the game sends "ougon-first-purchase") shows how to put the game there,
// until the player says not to show it again.
"use strict";

(() => {
  const KEY = "ougon-home-screen-hint";
  const hint = document.getElementById("home-screen-hint");
  const agent = navigator.userAgent;
  const apple = /iPhone|iPad|iPod/.test(agent) || (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1);
  // navigator.standalone is Safari's own: false in a tab, true from the home screen.
  const safariTab = apple && navigator.standalone === false && !/CriOS|FxiOS|EdgiOS/.test(agent);

  const turnedOff = () => {
    try {
      return localStorage.getItem(KEY) === "off";
    } catch (e) {
      return true;  // nowhere to keep the answer: better never than at every visit
    }
  };

  window.addEventListener("ougon-first-purchase", () => {
    if (safariTab && !turnedOff()) hint.hidden = false;
  });
  hint.querySelector(".later").addEventListener("click", () => {
    hint.hidden = true;
  });
  hint.querySelector(".never").addEventListener("click", () => {
    try {
      localStorage.setItem(KEY, "off");
    } catch (e) {
      // kept for this visit only
    }
    hint.hidden = true;
  });
})();
