// ougon in a web page: the same game as the desktop's window, stepped once per animation frame
// by the browser. The page (its loader) makes the module with createOugon() and talks to it
// through the functions this file puts on the module object:
//
//   ougonDump()                  the headless runner's dump of the screen, JSON text; its rects
//                                are the canvas's pixels (CSS pixels times devicePixelRatio)
//   ougonState()                 the game state's name: "LOGO", "TITLE", "GAME", "MENU", ...
//   ougonExportSave()            the save file's bytes (Uint8Array; empty when there is none)
//   ougonImportSave(bytes)       replaces the save and starts again from the logo; "" or why not
//   ougonSetSafeArea(l, t, r, b) the page's safe-area insets in CSS pixels
//   ougonAudio()                 the sound's state: {state, seconds} (the page's audio context's
//                                "running", "suspended", ...; the music's position, -1 for none)
//
// and calls back the page's onFirstFrame() (or ougonFirstFrame()) once the first frame is drawn.
// A development build (OUGON_PAGE_ARGUMENTS) takes the few arguments of PageArguments.h from the
// page's address; a release build takes none. Saves live in the browser's storage under /ougon;
// the assets and fonts come packed in the data file under /assets and /fonts.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/PageArguments.h"
#include "app/FramePacer.h"
#include "app/SaveTransfer.h"
#include "app/SceneDump.h"
#include "app/WindowedGame.h"
#include "TextFieldOverlay.h"
#include "base/DevLog.h"
#include "core/Enums.h"
#include "core/GameData.h"
#include "game/GameManager.h"
#include "platform/System.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/web/WebStorage.h"
#include "text/Texts.h"

namespace {

constexpr const char* DATA_DIR = "/ougon";
constexpr const char* ASSETS_DIR = "/assets";

ougon::Options options;
std::unique_ptr<ougon::WindowedGame> game;
bool first_frame_told = false;
// The browser calls frame() at the display's rate; at rest only every few calls run a frame.
ougon::FramePacer pacer;
double frame_due = 0;  // when the next frame is to run (seconds)

ougon::SafeInsets page_insets;  // CSS pixels

// The page's insets as the game's safe area: CSS pixels to drawing-buffer pixels, then from the
// canvas's edges to the game viewport's.
ougon::SafeInsets pageViewportInsets() {
    const ougon::SdlRenderer& r = game->renderer();
    const float dpr = float(emscripten_get_device_pixel_ratio());
    const ougon::SafeInsets& i = page_insets;
    return ougon::viewportInsets({i.left * dpr, i.top * dpr, i.right * dpr, i.bottom * dpr}, r.outputSize(),
                                 r.viewport());
}

EM_JS(void, js_tell_first_frame, (), {
    if (typeof Module.onFirstFrame === "function") Module.onFirstFrame();
    if (typeof Module.ougonFirstFrame === "function") Module.ougonFirstFrame();
});

void failStart(const std::string& what);

void frame() {
    if (!game) return;
    if (!game->started()) {
        try {
            game->step();
        } catch (const std::exception& e) {
            failStart(e.what());
        }
        return;
    }
    const double now = ougon::sdl::seconds();
    // A touch is answered in this animation frame whatever the pace; half a frame's slack keeps a
    // due frame from slipping to the next callback.
    if (!game->inBackground() && now < frame_due - 0.008) {
        game->takeEvents();
        if (!game->touchPending()) return;
    }
    if (!game->inBackground()) game->setPageInsets(pageViewportInsets());
    game->step();
    if (game->running()) {
        const ougon::Rect vp = game->renderer().viewport();
        ougon::web::syncTextFieldOverlay({vp.x, vp.y});
    }
    // A page shown is a page looked at: no lower rate for a window without the focus here.
    frame_due = now + pacer.interval(game->activity(true), now);
    if (!first_frame_told && game->framesDrawn() > 0) {
        first_frame_told = true;
        js_tell_first_frame();
    }
    if (!game->running()) emscripten_cancel_main_loop();
}

// The page's visibility is the game's life cycle: hidden (another tab, the phone locked, the app
// switcher, the page closing) is the background, which saves and starts the storage sync at once,
// inside the browser's event; visible again is the foreground.
EM_JS(void, js_watch_page, (), {
    const hidden = () => _ougon_page_hidden();
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") hidden(); else _ougon_page_visible();
    });
    window.addEventListener("pagehide", hidden);
    // Back from the browser's page cache.
    window.addEventListener("pageshow", () => { if (document.visibilityState === "visible") _ougon_page_visible(); });
    if (document.visibilityState === "hidden") hidden();
});

// Browsers start sound only from an event that counts as the player's activation (touchend,
// pointerup, click, keydown; a touchstart does not), and iOS stops it while the page is in the
// background. So every such event tries again while the sound is not running, for as long as
// the page lives.
EM_JS(void, js_keep_audio_running, (), {
    const resume = () => {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        if (context && context.state !== "running" && context.state !== "closed") context.resume().catch(() => {});
    };
    for (const type of ["touchend", "pointerup", "click", "keydown"]) {
        window.addEventListener(type, resume, {capture: true, passive: true});
    }
});

// The page's handles on the game, there as soon as the module is: before the game has started
// they answer "", "{}" and an empty save.
EM_JS(void, js_expose_to_page, (), {
    Module.ougonDump = () => UTF8ToString(_ougon_dump());
    Module.ougonState = () => UTF8ToString(_ougon_state());
    Module.ougonAudio = () => {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        return {state: context ? context.state : "none", seconds: _ougon_music_seconds()};
    };
    Module.ougonSetSafeArea = (l, t, r, b) => _ougon_set_safe_area(+l || 0, +t || 0, +r || 0, +b || 0);
    Module.ougonExportSave = () => {
        const size = _ougon_export_save();
        return HEAPU8.slice(_ougon_export_data(), _ougon_export_data() + size);
    };
    Module.ougonImportSave = (bytes) => {
        const data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
        const at = _malloc(Math.max(1, data.length));
        HEAPU8.set(data, at);
        const why = UTF8ToString(_ougon_import_save(at, data.length));
        _free(at);
        return why;
    };
});

// A game that cannot start (no WebGL context, a broken package) is the page's to tell.
EM_JS(void, js_tell_failed_start, (const char* why), {
    if (typeof Module.onAbort === "function") Module.onAbort(UTF8ToString(why));
});

// The options screen's save buttons: the page's download of the save and its file chooser (which
// must open within the touch's event, as browsers ask).
EM_JS(void, js_save_to_file, (), {
    const why = typeof Module.ougonSaveToFile === "function" ? Module.ougonSaveToFile() : "no save-file support";
    if (why) console.error("save not written: " + why);
});
EM_JS(void, js_load_from_file, (), {
    if (typeof Module.ougonLoadFromFile === "function") Module.ougonLoadFromFile();
});

void failStart(const std::string& what) {
    const std::string why = ougon::Texts::get(ougon::TextId::CannotStart) + ": " + what;
    ougon::DevLog::error(why);
    emscripten_cancel_main_loop();
    js_tell_failed_start(why.c_str());
}

// Persistent storage, asked once a visit at the first purchase: the browser may grant it, decide
// by itself or ask the player (Firefox), and Safari then keeps the save past its seven days.
// The page hears of it too ("ougon-first-purchase": Safari's hint on the home screen).
EM_JS(void, js_keep_data, (), {
    if (Module.ougonKeepAsked) return;
    Module.ougonKeepAsked = true;
    window.dispatchEvent(new Event("ougon-first-purchase"));
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then((kept) => _ougon_data_kept(kept ? 1 : 0), () => {});
});

// Whether the storage is kept for good already, for the options screen (browsers without the
// question, as WebKitGTK, leave it unsaid).
EM_JS(void, js_tell_data_kept, (), {
    if (navigator.storage && navigator.storage.persisted)
        navigator.storage.persisted().then((kept) => _ougon_data_kept(kept ? 1 : 0), () => {});
});

void start() {
    try {
        // Each later part of the start-up in an animation frame of its own: the page stays
        // responsive, and no one task holds the browser long.
        game = std::make_unique<ougon::WindowedGame>(options, ougon::WindowedGame::StartUp::InSteps);
    } catch (const std::exception& e) {
        failStart(e.what());
        return;
    }
    // Drawn on the CPU the game is unplayable on a phone: the page tells the player instead.
    if (!game->renderer().accelerated()) {
        game.reset();
        failStart(ougon::Texts::get(ougon::TextId::NoWebGl));
        return;
    }
    js_watch_page();
    ougon::web::startTextFieldOverlay();
    js_keep_audio_running();
    ougon::System::setSaveFileHooks({js_save_to_file, js_load_from_file});
    ougon::System::setKeepDataHook(js_keep_data);
    js_tell_data_kept();
    emscripten_set_main_loop(frame, 0, false);
}

std::string text_out;   // what the last text query returned, kept for the page to read
std::string save_out;   // the last export

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void ougon_page_hidden() {
    if (!game || game->inBackground()) return;
    ougon::GameManager::sendBackup();  // first: the local save keeps a key it may make
    game->toBackground();
}

EMSCRIPTEN_KEEPALIVE void ougon_page_visible() {
    if (game) game->toForeground();
}

EMSCRIPTEN_KEEPALIVE void ougon_set_safe_area(float left, float top, float right, float bottom) {
    page_insets = {left, top, right, bottom};
}

EMSCRIPTEN_KEEPALIVE void ougon_data_kept(int kept) { ougon::System::setDataKeptForGood(kept != 0); }

EMSCRIPTEN_KEEPALIVE double ougon_music_seconds() { return game ? game->audio().musicSeconds() : -1.0; }

EMSCRIPTEN_KEEPALIVE const char* ougon_dump() {
    if (!game) return "{}";
    const ougon::Rect vp = game->renderer().viewport();
    text_out = ougon::dumpGame({vp.x, vp.y}).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return text_out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ougon_state() {
    text_out = game ? std::string(ougon::name(ougon::GameData::scene)) : "";
    return text_out.c_str();
}

EMSCRIPTEN_KEEPALIVE int ougon_export_save() {
    save_out = game ? ougon::exportSave() : std::string();
    return int(save_out.size());
}

EMSCRIPTEN_KEEPALIVE const char* ougon_export_data() { return save_out.data(); }

EMSCRIPTEN_KEEPALIVE const char* ougon_import_save(const char* bytes, int size) {
    text_out = game ? ougon::importSave(std::string_view(bytes, std::size_t(std::max(size, 0)))) : "not started";
    return text_out.c_str();
}

}  // extern "C"

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    // The page's address is anyone's link: a release build takes nothing from it.
#ifdef OUGON_PAGE_ARGUMENTS
    try {
        options = ougon::pageArguments({argv + 1, argv + argc}, DATA_DIR);
    } catch (const ougon::UsageError& e) {
        ougon::DevLog::error(std::string("ページのアドレスの引数を使えません: ") + e.what());
    }
#endif
    options.data_dir = DATA_DIR;
    options.assets_dir = ASSETS_DIR;
    js_expose_to_page();
    ougon::sdl::routeLogToDevLog();
    ougon::sdl::embedInPage();
    ougon::web::mountStorage(DATA_DIR, start);
    return 0;
}
