/*
 * Carries out script commands on a game that has no window and reports the first failure as text.
 * A script is parsed whole, then its commands go one by one through runCommand to execute, which
 * either feeds the pointer and runs frames or calls the game directly, as for the background, the
 * clock and the dump. Commands fail by throwing, and runCommand turns the exception into a
 * ScriptResult. Frames run through runFrames, which moves the manual clock, the game and the game
 * time by the same fixed step, so they stay together however long a frame takes to compute.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "app/QuitSignal.h"
#include "app/RunSetup.h"
#include "app/SceneDump.h"
#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Enums.h"
#include "core/GameData.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "platform/TextInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextLayout.h"

namespace ougon {
namespace {

// A command that cannot be carried out.
struct CommandFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string sceneNames() {
    std::string all;
    for (const auto& [value, n] : entries<SCENE>()) all += (all.empty() ? "" : ", ") + std::string(n);
    return all;
}

}  // namespace

HeadlessRunner::HeadlessRunner(const Options& options) : options_(options) {
    options_.headless = true;
    // The engine context made fresh for this runner records the sounds (its backend is silent).
    Clock::setManual(Clock::now());
    // Fills AppConfig, sets the resource root and registers the controllers, so it has to come
    // before the scene is loaded. The screen size and the safe area are likewise in place before
    // the load.
    configureRun(options_);
    Input::setScreenSize({float(options_.width), float(options_.height)});
    System::setSafeAreaInsets(options_.safe_area);
    SceneManager::instance().loadSceneNow(options_.scene);
}

// An exception must not leave a destructor, since that would end the program, so a failing quit is
// only logged. After an earlier quit() this one does nothing.
HeadlessRunner::~HeadlessRunner() {
    try {
        quit();
    } catch (const std::exception& e) {
        DevLog::error(std::string("quit failed: ") + e.what());
    }
}

void HeadlessRunner::quit() { run_.quit(); }

// Checks for a signal before each frame, so even a long wait can be ended between two frames. The
// clock moves before the frame, which therefore sees the new time; the hook comes last and reads a
// game time that includes the frame. A count of zero or less runs nothing.
void HeadlessRunner::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        if (quit_signal::requested()) throw CommandFailed("terminated by a signal");
        Clock::advanceManual(options_.fixed_dt);
        run_.frame(options_.fixed_dt);
        game_time_ += options_.fixed_dt;
        if (frame_hook_) frame_hook_();
    }
}

nlohmann::ordered_json HeadlessRunner::dump() const { return dumpGame(); }

// Draws the scene as it stands, without running a frame, so neither the clock nor the game time
// moves. The renderer is made at the first draw and kept for later ones; with no active scene it
// is not made at all.
bool HeadlessRunner::drawFrame() {
    Scene* scene = SceneManager::instance().active();
    if (!scene) return false;
    if (!renderer_) renderer_ = SdlRenderer::offscreen(options_.width, options_.height, options_.font);
    renderer_->render(*scene, SceneManager::instance().overlay());
    return true;
}

// The order matters: when drawFrame() is false, renderer_ may still be null and must not be used.
bool HeadlessRunner::screenshot(const std::string& png_path) { return drawFrame() && renderer_->screenshot(png_path); }

HeadlessRunner::Frame HeadlessRunner::capture() {
    if (!drawFrame()) return {};
    return renderer_->pixels().value_or(Frame{});
}

// The whole script is parsed before the first command runs, so a typo in the last line keeps the
// first from running too. The parser's message names its line already and is passed on as it is.
ScriptResult HeadlessRunner::runScript(std::string_view script) {
    std::vector<ScriptCommand> commands;
    try {
        commands = parseScript(script);
    } catch (const ScriptError& e) {
        return {false, e.what()};
    }
    for (const ScriptCommand& c : commands)
        if (ScriptResult r = runCommand(c); !r) return r;
    return {};
}

// Catches any std::exception and not just CommandFailed, so an error thrown inside a frame is also
// reported against the command that ran the frame.
ScriptResult HeadlessRunner::runCommand(const ScriptCommand& c) {
    try {
        execute(c);
        return {};
    } catch (const std::exception& e) {
        return {false, "line " + std::to_string(c.line) + ": " + c.source + ": " + e.what()};
    }
}

namespace {

// What a label reads, without its colour tags.
std::string plainText(const Label& label) {
    // Lines are joined with '\n', but only once there is some text: empty lines at the start leave
    // nothing behind.
    std::string out;
    for (const RichLine& line : parseRichText(label.text)) {
        if (!out.empty()) out += '\n';
        for (const TextRun& run : line) out += run.text;
    }
    return out;
}

// Whether `node` or one of its children shows the text `text`.
bool reads(const Node& node, const std::string& text) {
    // Compares whole texts, not parts. Only direct children are looked at, and only active ones;
    // whether the node itself is active is for the caller to check.
    if (node.label && plainText(*node.label) == text) return true;
    for (const auto& child : node.children())
        if (child->activeInHierarchy() && child->label && plainText(*child->label) == text) return true;
    return false;
}

// Climbs from the node to the root. A node counts as within itself, and a null node gives false.
bool within(const Node* node, const Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

}  // namespace

void HeadlessRunner::pointerFrame(ScriptCommand::Kind kind, double x, double y) {
    // The far edges are outside: on a screen 100 wide, x = 99.5 is taken and x = 100 is refused.
    // This also stops click commands whose target has its centre off the screen.
    if (x < 0 || y < 0 || x >= options_.width || y >= options_.height)
        throw CommandFailed("the point " + fmt(x) + " " + fmt(y) + " is outside the " +
                            std::to_string(options_.width) + "x" + std::to_string(options_.height) + " screen");
    const Vec2 p{float(x), float(y)};
    using K = ScriptCommand::Kind;
    PointerFeed& feed = run_.pointer();
    if (kind == K::Press || kind == K::Tap) feed.press(p);
    if (kind == K::Move) feed.move(p);
    if (kind == K::Release) feed.release(p);
    // The pointer is fed before the frame that handles it. A tap needs the second frame below so
    // that press and release arrive in separate frames, both at the same point.
    runFrames(1);
    if (kind == K::Tap) {
        feed.release(p);
        runFrames(1);
    }
}

void HeadlessRunner::execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // Holds for every kind of command, so anything that follows `quit` in a script fails.
    if (run_.hasQuit()) throw CommandFailed("the app has quit");
    if (quit_signal::requested()) throw CommandFailed("terminated by a signal");
    // Commands that need frames are refused in the background, where they could not take effect.
    // Wait is not among them because it handles the background itself.
    const bool needs_frames = c.kind == K::WaitScene || c.kind == K::Press || c.kind == K::Move ||
                              c.kind == K::Release || c.kind == K::Tap || c.kind == K::Click ||
                              c.kind == K::ClickText || c.kind == K::Type || c.kind == K::WaitText;
    if (needs_frames && run_.inBackground())
        throw CommandFailed("the app is in the background (no frames run until foreground)");
    switch (c.kind) {
        case K::Wait:
            // In the foreground the time is rounded to whole frames: with a step of 0.1, waiting
            // 0.26 runs 3 frames and waiting 0.04 runs none.
            if (run_.inBackground())
                Clock::advanceManual(c.a);  // time passes away from the game
            else
                runFrames(std::lround(c.a / options_.fixed_dt));
            break;
        case K::WaitScene: {
            // Checked first, so that a misspelt name fails at once with the list of valid ones
            // instead of using up the timeout.
            if (!fromName<SCENE>(c.text))
                throw CommandFailed("no game state is called " + c.text + " (" + sceneNames() + ")");
            double waited = 0.0;
            // The state is tested before any frame runs, so a limit of 0 succeeds only if the
            // state is reached already.
            while (name(GameData::scene) != c.text) {
                // The margin absorbs rounding in the sum of steps: ten times 0.1 adds up to
                // slightly less than 1, which would otherwise cost an eleventh frame.
                if (waited >= c.a - 1e-9)
                    throw CommandFailed("the game state is still " + std::string(name(GameData::scene)) +
                                        " after " + fmt(c.a) + " s");
                runFrames(1);
                waited += options_.fixed_dt;
            }
            break;
        }
        case K::Press:
        case K::Move:
        case K::Release:
        case K::Tap:
            pointerFrame(c.kind, c.a, c.b);
            break;
        case K::Click: {
            std::vector<NamedNode> found;
            // A path matches as a whole or from a slash on: "Gold" finds "Menu/Gold" but not
            // "Menu/OldGold".
            for (const NamedNode& nn : allNamedNodes())
                if (nn.node->activeInHierarchy() &&
                    (nn.path == c.text || nn.path.ends_with("/" + c.text)))
                    found.push_back(nn);
            if (found.empty()) throw CommandFailed("no active node whose path ends with /" + c.text);
            // Several matches are an error rather than a choice of the first; the listed paths
            // show how to make the command specific.
            if (found.size() > 1) {
                std::string list;
                for (const NamedNode& nn : found) list += (list.empty() ? "" : ", ") + nn.path;
                throw CommandFailed(std::to_string(found.size()) + " active nodes match: " + list);
            }
            // Taps the centre of the rectangle: x 100 and width 40 give 120. Unlike click-text, no
            // hit test is made first, so a node lying on top does not make the command fail.
            const Rect r = EventSystem::screenRect(*found[0].node);
            pointerFrame(K::Tap, r.x + r.w * 0.5, r.y + r.h * 0.5);
            break;
        }
        case K::ClickText: {
            // The topmost: the one a press on its centre reaches.
            int shown = 0;
            // A candidate must be active, have a button and read exactly the text. It is tapped
            // only if the hit at its centre is the control or something inside it, such as its
            // label.
            for (const NamedNode& nn : allNamedNodes()) {
                const Node& n = *nn.node;
                if (!n.activeInHierarchy() || !n.button || !reads(n, c.text)) continue;
                ++shown;
                const Rect r = EventSystem::screenRect(n);
                const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
                if (!within(EventSystem::hit(centre), n)) continue;
                pointerFrame(K::Tap, centre.x, centre.y);
                // Leaves at once: the frames just run may have destroyed nodes that the rest of
                // the list points to.
                return;
            }
            // The count separates a text that is on no control from one whose controls are all
            // covered at their centre.
            throw CommandFailed(shown == 0 ? "no shown control reads \"" + c.text + "\""
                                           : "every control that reads \"" + c.text + "\" is covered");
        }
        case K::WaitText: {
            // The limit is in real seconds, not game time. With the sleep in each round, work done
            // outside the frames gets time to finish.
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(WAIT_TEXT_REAL_SECONDS);
            // Line breaks around both texts make the search match whole lines: in "Gold\n12" the
            // text "12" is found and "1" is not. The wanted text may itself span no more than one
            // line, as it comes from one script line.
            const auto shown = [&] {
                for (const NamedNode& nn : allNamedNodes())
                    if (nn.node->label && nn.node->activeInHierarchy() &&
                        ("\n" + plainText(*nn.node->label) + "\n").find("\n" + c.text + "\n") != std::string::npos)
                        return true;
                return false;
            };
            while (!shown()) {
                if (std::chrono::steady_clock::now() >= give_up)
                    throw CommandFailed("no shown label has a line that reads \"" + c.text + "\" after " + fmt(WAIT_TEXT_REAL_SECONDS) + " s");
                runFrames(1);
                // The frames need not outrun what they wait for by far.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            break;
        }
        case K::Type:
            if (!TextInput::type(c.text)) throw CommandFailed("no text field has the focus");
            runFrames(1);
            break;
        case K::Background:
            if (!run_.toBackground()) throw CommandFailed("the app is in the background already");
            break;
        case K::Foreground:
            if (!run_.toForeground()) throw CommandFailed("the app is not in the background");
            break;
        case K::Clock:
            // Moves the wall clock alone, back if the value is negative; no frame runs and the
            // game time stays.
            Clock::shift(c.a);
            break;
        case K::Screenshot:
            if (!screenshot(c.text)) throw CommandFailed("cannot write the screenshot " + c.text);
            break;
        case K::Dump: {
            std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
            out << dump().dump(2) << '\n';
            // Closed before the check, because buffered output may only reach the disk, and fail,
            // at this point.
            out.close();
            if (!out) throw CommandFailed("cannot write " + c.text);
            break;
        }
        case K::Quit:
            run_.quit();
            break;
    }
}

}  // namespace ougon
