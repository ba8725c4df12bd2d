/*
 * Opens the window and turns SDL's event queue into pointer calls on a PointerFeed, edits of the
 * focused text field and a list of AppEvents. poll() measures the window once through mapping(),
 * then hands each pending event to translateEvent(), which brings mouse points and normalised
 * touches alike into viewport pixels. safeInsets() uses the same measurements to find what the
 * display's bars cover, and remembers its answer until the window or the viewport changes. SDL's
 * video must be running for as long as the window exists, so the constructor starts it first and
 * the destructor ends it last.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/DevLog.h"
#include "platform/EngineContext.h"
#include "platform/PointerFeed.h"
#include "platform/TextInput.h"

namespace ougon {
namespace {

// A comfortable window: 450 x 800 points, smaller when the display is.
constexpr int PREFERRED_HEIGHT = 800;
constexpr float DISPLAY_SHARE = 0.9f;
constexpr int MIN_HEIGHT = 400;

// Mouse events come in window points, so they are scaled to the drawable before the viewport's
// corner is taken off: with 450 points across 900 pixels and the viewport at x = 30, a click at
// 100 lands at 170. A window without a size is taken at scale 1, which avoids dividing by zero.
Vec2 fromPoints(const EventMapping& m, float x, float y) {
    const float sx = m.window_points.x > 0 ? m.output_pixels.x / m.window_points.x : 1.f;
    const float sy = m.window_points.y > 0 ? m.output_pixels.y / m.window_points.y : 1.f;
    return {x * sx - m.viewport.x, y * sy - m.viewport.y};
}

// SDL gives touches as fractions of the window, 0 to 1, so the drawable's size alone scales them.
Vec2 fromNormalised(const EventMapping& m, float x, float y) {
    return {x * m.output_pixels.x - m.viewport.x, y * m.output_pixels.y - m.viewport.y};
}

// The right and bottom edges are outside: a viewport 450 wide takes x from 0 up to, but not
// including, 450.
bool insideViewport(const EventMapping& m, Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < m.viewport.w && p.y < m.viewport.h;
}

void toggleFullscreen(Uint32 window_id) {
    SDL_Window* w = SDL_GetWindowFromID(window_id);
    if (!w) return;
    const bool full = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

constexpr int ICON_PIXELS = 64;

// The keys a text field answers beside the typed text: erase, Enter, paste, leave.
void editFocusedField(const SDL_Keysym& key) {
    // Only keys that type nothing by themselves are handled here. A plain V arrives as
    // SDL_TEXTINPUT, so it must be ignored unless Ctrl or the GUI key makes it a paste, or the
    // letter would be entered twice.
    switch (key.sym) {
        case SDLK_BACKSPACE: TextInput::backspace(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: TextInput::submit(); break;
        case SDLK_ESCAPE: TextInput::focus(nullptr); break;
        case SDLK_v:
            if (key.mod & (KMOD_CTRL | KMOD_GUI)) {
                // The clipboard text is a copy that belongs to the caller and has to go back
                // through SDL_free.
                if (char* text = SDL_GetClipboardText()) {
                    TextInput::type(text);
                    SDL_free(text);
                }
            }
            break;
        default: break;
    }
}

}  // namespace

void translateEvent(const SDL_Event& e, const EventMapping& map, PointerFeed& feed,
                    std::vector<AppEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back(AppEvent::Quit);
            break;
        // A single trip to the background can report both events, so whoever reads `out` has to
        // accept Background twice in a row.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            out.push_back(AppEvent::Background);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(AppEvent::Foreground);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back(AppEvent::Background);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    out.push_back(AppEvent::Foreground);
                    break;
                default:
                    break;  // losing the focus alone keeps the game running
            }
            break;
        case SDL_KEYDOWN:
            // The repeat test keeps a held F11 from flipping the mode over and over. It guards the
            // toggle alone, so a held Backspace still reaches the text field and goes on erasing.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                toggleFullscreen(e.key.windowID);
            } else if (EngineContext::live() && TextInput::focused()) {
                editFocusedField(e.key.keysym);
            }
            break;
        case SDL_TEXTINPUT:
            if (EngineContext::live()) TextInput::type(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 p = fromPoints(map, float(e.button.x), float(e.button.y));
            // A release is passed on wherever it happens: a drag that began inside and ends on the
            // letterbox must still end, or the feed would keep the button pressed. Only the press
            // is checked against the viewport.
            if (e.type == SDL_MOUSEBUTTONUP)
                feed.release(p);
            else if (insideViewport(map, p))
                feed.press(p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            feed.move(fromPoints(map, float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float up = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so it is negated to keep positive meaning
            // up.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) up = -up;
            feed.wheel(up);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 p = fromNormalised(map, e.tfinger.x, e.tfinger.y);
            // The finger's id goes with its press, moves and release, which lets the feed tell
            // several touches apart.
            const long finger = long(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (insideViewport(map, p)) feed.press(p, finger);
            } else if (e.type == SDL_FINGERMOTION) {
                feed.move(p, finger);
            } else {
                feed.release(p, finger);
            }
            break;
        }
        default:
            break;
    }
}

SdlWindow::SdlWindow(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("画面を初期化できません: ") + SDL_GetError());
    int height = PREFERRED_HEIGHT;
    SDL_Rect usable;
    // Nine tenths of the usable height, within limits: 700 gives a window 630 high and 354 wide,
    // 1000 is held to 800 by 450. The lower limit is itself capped by the display, so with only
    // 300 usable the height is 300 and not 400. When the display does not answer, the preferred
    // height stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::clamp(int(float(usable.h) * DISPLAY_SHARE), std::min(MIN_HEIGHT, usable.h), PREFERRED_HEIGHT);
    const int width = height * 9 / 16;
    // 2D drawing needs no depth buffer; without one a browser composites a plainer canvas.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("ウィンドウを開けません: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, MIN_HEIGHT * 9 / 16 / 2, MIN_HEIGHT / 2);
}

// The reverse of the constructor: the window has to go before the video subsystem it belongs to.
SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::setIcon(const std::string& picture_file) {
    SDL_Surface* icon = nullptr;
    if (picture_file.ends_with(".svg")) {
        if (SDL_RWops* rw = SDL_RWFromFile(picture_file.c_str(), "rb")) {
            // A height of 0 lets SDL_image follow the drawing's own proportions at 64 pixels wide.
            // The call leaves the stream open, so it is closed here.
            icon = IMG_LoadSizedSVG_RW(rw, ICON_PIXELS, 0);
            SDL_RWclose(rw);
        }
    } else {
        icon = IMG_Load(picture_file.c_str());
    }
    if (!icon) {
        DevLog::error("アイコンを読み込めません: " + picture_file);
        return false;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed straight after.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

bool SdlWindow::focused() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS; }

SafeInsets SdlWindow::safeInsets(const Rect& viewport) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    const EventMapping m = mapping(viewport);
    // The display is asked again only when the window moved or changed size (asking may be a
    // round trip to the window system).
    const Rect placed{float(wx), float(wy), m.output_pixels.x, m.output_pixels.y};
    if (placed == insets_for_ && viewport == insets_viewport_) return insets_;
    // The key is stored before the display is asked, so a failed query also counts as answered:
    // the default insets are returned until the window or the viewport changes.
    insets_for_ = placed;
    insets_viewport_ = viewport;
    insets_ = {};
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return insets_;
    if (m.window_points.x <= 0.f || m.window_points.y <= 0.f) return insets_;
    // Points to drawable pixels, then from the drawable's edges to the viewport's.
    const float sx = m.output_pixels.x / m.window_points.x, sy = m.output_pixels.y / m.window_points.y;
    // Left, top, right, bottom: how far each window edge reaches past the usable area. A window at
    // y = 0 under a 24 point bar has 24 at the top, which is 48 pixels at a scale of 2.
    const SafeInsets of_drawable{float(usable.x - wx) * sx, float(usable.y - wy) * sy,
                                 float((wx + int(m.window_points.x)) - (usable.x + usable.w)) * sx,
                                 float((wy + int(m.window_points.y)) - (usable.y + usable.h)) * sy};
    // Negative: inside the usable bounds (System clamps them).
    insets_ = viewportInsets(of_drawable, m.output_pixels, viewport);
    return insets_;
}

EventMapping SdlWindow::mapping(const Rect& viewport) const {
    int wp = 0, hp = 0, wd = 0, hd = 0;
    SDL_GetWindowSize(window_, &wp, &hp);
    // Once a renderer exists its output size is the one drawing uses, so events are mapped by
    // that; before then the window's own pixel size serves.
    if (SDL_Renderer* r = SDL_GetRenderer(window_))
        SDL_GetRendererOutputSize(r, &wd, &hd);
    else
        SDL_GetWindowSizeInPixels(window_, &wd, &hd);
    return {{float(wp), float(hp)}, {float(wd), float(hd)}, viewport};
}

std::vector<AppEvent> SdlWindow::poll(PointerFeed& feed, const Rect& viewport) {
    std::vector<AppEvent> out;
    // Taken once for the whole batch: a resize among these events affects the mapping only from
    // the next poll().
    const EventMapping map = mapping(viewport);
    SDL_Event e;
    while (SDL_PollEvent(&e)) translateEvent(e, map, feed, out);
    return out;
}

void SdlWindow::waitForEvent(int timeout_ms) { SDL_WaitEventTimeout(nullptr, timeout_ms); }

}  // namespace ougon
