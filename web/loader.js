// Starts the game in the page: checks what the browser can do, downloads the module's wasm and data
// with a progress bar, makes the module (createOugon from ougon.js), keeps the game's safe area in
// step with the page's, hides the loading screen once the first frame is drawn and registers the
// service worker that keeps the game for offline visits.
"use strict";

(() => {
  // The build's version and the sizes of the downloads; the site's assembly writes this line.
  const BUILD = {"version": "dev", "sizes": {}};

  const FILES = ["ougon.wasm", "ougon.data"];
  const CACHE = `ougon-${BUILD.version}`;

  const canvas = document.getElementById("canvas");
  const probe = document.getElementById("safe-area-probe");
  const loading = document.getElementById("loading");
  const bar = loading.querySelector(".bar");
  const fill = loading.querySelector(".fill");
  const bytesText = loading.querySelector(".bytes");
  const messageText = loading.querySelector(".message");
  const retryButton = loading.querySelector(".retry");

  const MESSAGES = {
    wasm: "このブラウザは WebAssembly に\n対応していないため、\n黄金を遊べません。\n新しいブラウザでお試しください。",
    old: "このブラウザは古いため、\n黄金を遊べません。\nブラウザ（iPhone や iPad では iOS）を\n新しくしてお試しください。",
    webgl: "このブラウザでは WebGL が\n使えないため、黄金を遊べません。\nハードウェアアクセラレーションを\n有効にするか、\n別のブラウザでお試しください。",
    download: "ダウンロードに失敗しました。\n通信環境を確かめて、\nもう一度お試しください。",
    abort: "エラーが起きたため、\n黄金を続けられません。\nもう一度読み込んでください。",
  };

  // ---- what the page forbids: scrolling, zoom, selection, the long-press menu ----------------
  for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart"]) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener("touchmove", (e) => e.preventDefault(), {passive: false});

  // ---- loading screen ------------------------------------------------------------------------
  const megabytes = (n) => (n / 1048576).toFixed(1);

  function showProgress(loaded, total) {
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    fill.style.width = `${(share * 100).toFixed(1)}%`;
    bar.setAttribute("aria-valuenow", String(Math.round(share * 100)));
    bytesText.textContent = total > 0
      ? `${megabytes(loaded)} / ${megabytes(total)} MB`
      : `${megabytes(loaded)} MB`;
  }

  function showFailure(kind, canRetry) {
    loading.classList.remove("done");
    loading.dataset.failure = kind;
    messageText.textContent = MESSAGES[kind];
    messageText.hidden = false;
    bar.hidden = true;
    bytesText.hidden = true;
    retryButton.hidden = !canRetry;
  }

  function clearFailure() {
    delete loading.dataset.failure;
    messageText.hidden = true;
    retryButton.hidden = true;
    bar.hidden = false;
    bytesText.hidden = false;
  }

  // ---- what the browser must have ------------------------------------------------------------
  function hasWebAssembly() {
    return typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
  }

  // The game throws and catches with WebAssembly's own exceptions (Safari 15.2 and later): a
  // module whose one function is a try with catch_all validates only where they exist.
  const EXCEPTIONS_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                           10, 8, 1, 6, 0, 6, 64, 25, 11, 11]);

  function hasWasmExceptions() {
    try {
      return WebAssembly.validate(EXCEPTIONS_PROBE);
    } catch (e) {
      return false;
    }
  }

  // Making a WebGL context costs a phone a long moment, and the game makes its own: up front only
  // the interface is looked for, and a context is tried only when the game could not start.
  function mayHaveWebGL() {
    return typeof WebGLRenderingContext === "function";
  }

  // The probe's context is let go at once: browsers allow only a few at a time.
  function hasWebGL() {
    try {
      const probeCanvas = document.createElement("canvas");
      const context = probeCanvas.getContext("webgl2") || probeCanvas.getContext("webgl");
      context?.getExtension("WEBGL_lose_context")?.loseContext();
      return !!context;
    } catch (e) {
      return false;
    }
  }

  // Without dvh (Safari before 15.4) the 100vh fallback reaches under the toolbar: the canvas
  // takes the height of what is visible instead.
  function fitWithoutDvh() {
    if (window.CSS?.supports?.("height", "100dvh")) return;
    const fit = () => {
      canvas.style.height = `${Math.round(window.visualViewport?.height ?? window.innerHeight)}px`;
    };
    window.addEventListener("resize", fit);
    window.visualViewport?.addEventListener("resize", fit);
    fit();
  }

  // ---- downloads -----------------------------------------------------------------------------
  // Each file is read as a stream so the bar moves with the bytes. On a first visit (no worker
  // serves the page yet) a copy goes into the cache of this build, so the worker installed next
  // need not download it a second time; a page that a worker serves leaves the caches to it.
  async function fetchFile(name) {
    const response = await fetch(name, {cache: "no-cache"});
    if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
    if ("caches" in window && BUILD.version !== "dev" && !navigator.serviceWorker?.controller) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(name, copy)).catch(() => {});
    }
    return response;
  }

  // The body as a stream that reports the bytes read so far.
  function counted(response, progress) {
    const reader = response.body.getReader();
    let size = 0;
    return new ReadableStream({
      async pull(controller) {
        const {done, value} = await reader.read();
        if (done) return controller.close();
        size += value.byteLength;
        progress(size);
        controller.enqueue(value);
      },
      cancel: (why) => reader.cancel(why),
    });
  }

  async function downloadBuffer(name, progress) {
    const response = await fetchFile(name);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      progress(whole.byteLength);
      return whole;
    }
    return new Response(counted(response, progress)).arrayBuffer();
  }

  // The module is compiled while it downloads where the browser can (whatever type the server
  // gives the file), else once it has come.
  async function downloadModule(name, progress) {
    if (typeof WebAssembly.compileStreaming !== "function") {
      return WebAssembly.compile(await downloadBuffer(name, progress));
    }
    const response = await fetchFile(name);
    const body = response.body ? counted(response, progress) : await response.arrayBuffer();
    return WebAssembly.compileStreaming(new Response(body, {headers: {"Content-Type": "application/wasm"}}));
  }

  async function downloadAll() {
    const loaded = Object.fromEntries(FILES.map((name) => [name, 0]));
    const expected = FILES.reduce((sum, name) => sum + (BUILD.sizes[name] || 0), 0);
    const report = () => {
      const got = FILES.reduce((sum, name) => sum + loaded[name], 0);
      showProgress(got, Math.max(expected, got));
    };
    report();
    const results = await Promise.all(FILES.map((name) => {
      const progress = (n) => {
        loaded[name] = n;
        report();
      };
      return name.endsWith(".wasm") ? downloadModule(name, progress) : downloadBuffer(name, progress);
    }));
    return Object.fromEntries(FILES.map((name, i) => [name, results[i]]));
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const old = document.querySelector(`script[data-module="${src}"]`);
      if (old) old.remove();
      const script = document.createElement("script");
      script.src = src;
      script.dataset.module = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src}: could not be loaded`));
      document.body.appendChild(script);
    });
  }

  // ---- safe area -----------------------------------------------------------------------------
  function watchSafeArea(module) {
    let last = "";
    const measure = () => {
      const style = getComputedStyle(probe);
      const insets = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
        .map((v) => parseFloat(v) || 0);
      const key = insets.join(",");
      if (key === last) return;
      last = key;
      module.ougonSetSafeArea(...insets);
    };
    const later = () => requestAnimationFrame(measure);
    window.addEventListener("resize", later);
    window.addEventListener("orientationchange", later);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", later);
    measure();
  }

  // ---- the game ------------------------------------------------------------------------------
  // ?arg=... (repeatable): command-line arguments, which only a development build of the game
  // takes (a few, for its tests); a release build ignores them.
  const gameArguments = new URLSearchParams(location.search).getAll("arg");

  let started = false;

  async function start() {
    clearFailure();
    if (!hasWebAssembly()) return showFailure("wasm", false);
    if (!hasWasmExceptions()) return showFailure("old", false);
    if (!mayHaveWebGL()) return showFailure("webgl", false);
    let files;
    try {
      [files] = await Promise.all([downloadAll(), loadScript("ougon.js")]);
    } catch (e) {
      console.error(e);
      return showFailure("download", true);
    }
    if (started) return;
    started = true;
    bytesText.textContent = "準備中…";
    // The module object is the options object itself: the game puts its functions on it once
    // it has started (after the save storage is mounted), which the first frame follows.
    const module = {
      canvas,
      arguments: gameArguments,
      locateFile: (path) => path,
      // The module compiled during the download: only its instance is made here.
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(files["ougon.wasm"], imports)
          .then((instance) => receive(instance, files["ougon.wasm"]), aborted);
        return {};
      },
      getPreloadedPackage: (name) => files[name.split("/").pop()],
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onAbort: aborted,
      onFirstFrame: () => {
        performance.mark("ougon-first-frame");
        window.ougon = {
          dump: () => module.ougonDump(),
          state: () => module.ougonState(),
          exportSave: () => module.ougonExportSave(),
          importSave: (bytes) => module.ougonImportSave(bytes),
          saveToFile: () => module.ougonSaveToFile(),
          loadFromFile: () => module.ougonLoadFromFile(),
          audio: () => module.ougonAudio(),
          // A file of the game's own file system as text (for tools: the frame log).
          readFile: (name) => module.FS.readFile(name, {encoding: "utf8"}),
          version: BUILD.version,
        };
        watchSafeArea(module);
        loading.classList.add("done");
        registerServiceWorker();
      },
    };
    window.ougonSaveFile(module);
    createOugon(module).catch(aborted);
  }

  function aborted(what) {
    console.error("aborted:", what);
    if (!hasWebGL()) return showFailure("webgl", false);
    showFailure("abort", true);
    retry = () => location.reload();
  }

  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || BUILD.version === "dev") return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.error("service worker:", e));
  }

  // A failed download is tried again in place; a game that stopped is started afresh.
  let retry = start;
  retryButton.addEventListener("click", () => retry());
  // The loading screen is painted first (its first contentful paint, or half a second where the
  // browser does not tell or does not paint, as in a tab opened behind); the downloads and the
  // module's start-up come after.
  function afterFirstPaint(then) {
    let done = false;
    const once = () => {
      if (done) return;
      done = true;
      setTimeout(then, 0);
    };
    setTimeout(once, 500);
    if (typeof PerformanceObserver !== "function" || !PerformanceObserver.supportedEntryTypes?.includes("paint")) {
      return requestAnimationFrame(once);
    }
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName("first-contentful-paint").length) return;
      observer.disconnect();
      once();
    }).observe({type: "paint", buffered: true});
  }
  fitWithoutDvh();
  afterFirstPaint(start);
})();
