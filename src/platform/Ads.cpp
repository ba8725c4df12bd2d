// The desktop rewarded-video service: a full-screen stand-in in the engine overlay with a countdown,
// a progress bar and a skip button. Results go out from update(), on the frame loop.

#include "platform/Ads.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "base/AppConfig.h"
#include "base/DevLog.h"
#include "platform/EngineContext.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace ougon {

namespace {

RewardedVideoState& videoState() { return EngineContext::state().video; }

// Three words are tested in this file: "unavailable" refuses a showing, "fail" ends it without a
// panel and "skip" turns a full countdown into a skipped one. With another value, a countdown that
// runs out counts as finished.
const std::string& mode() { return AppConfig::get().ads_mode; }

std::unique_ptr<Node> uiNode(std::string name, Vec2 pos, Vec2 size) {
    auto n = std::make_unique<Node>(std::move(name));
    n->rect.emplace();
    n->rect->anchored_position = pos;
    n->rect->size_delta = size;
    return n;
}

std::unique_ptr<Node> labelNode(std::string name, std::string text, float font_size, Vec2 pos, Vec2 size,
                                Color color = Color::white()) {
    auto n = uiNode(std::move(name), pos, size);
    n->label.emplace();
    n->label->text = std::move(text);
    n->label->font_size = font_size;
    n->label->color = color;
    return n;
}

// With 4.0005 seconds left, the small subtraction gives 3.9995 and the text says 4, where plain
// rounding up would say 5. Below zero it stays at 0. Words without "{}" are shown as they are,
// with no number.
std::string countdownText(const RewardedVideoWords& words, float left) {
    // A whole second shows as such even after summing frame times that are not exact.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(0.f, left - 1e-3f))));
    std::string text = words.seconds_left;
    if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, seconds);
    return text;
}

// Reads the words and the time left from the shared state, so show() must set both first. The
// overlay owns the panel; the returned pointer only refers to it.
Node* buildPanel() {
    RewardedVideoState& ad = videoState();
    auto panel = std::make_unique<Node>(RewardedVideo::kPanelName);
    panel->canvas.emplace();
    panel->canvas->sort_order = 10000;
    panel->rect.emplace();

    auto backdrop = uiNode("Backdrop", {}, {});
    // Anchors from 0 to 1 with a zero size stretch the backdrop over the whole parent.
    backdrop->rect->anchor_min = {0.f, 0.f};
    backdrop->rect->anchor_max = {1.f, 1.f};
    backdrop->image.emplace();
    backdrop->image->color = {0.f, 0.f, 0.f, 0.92f};
    panel->addChild(std::move(backdrop));

    panel->addChild(labelNode("Title", ad.words.title, 48.f, {0.f, 250.f}, {640.f, 80.f}));
    panel->addChild(labelNode("Countdown", countdownText(ad.words, ad.left), 36.f, {0.f, 120.f}, {640.f, 60.f}));

    auto bar = uiNode("Progress", {0.f, 0.f}, {500.f, 24.f});
    bar->image.emplace();
    bar->image->color = {1.f, 1.f, 1.f, 0.25f};
    bar->image->raycast_target = false;
    auto fill = uiNode("Fill", {}, {});
    fill->rect->anchor_min = {0.f, 0.f};
    // The fill starts with no width, as both anchors are at x 0. refreshPanel() widens it by
    // moving this right anchor alone.
    fill->rect->anchor_max = {0.f, 1.f};
    fill->rect->pivot = {0.f, 0.5f};
    fill->image.emplace();
    fill->image->color = {1.f, 0.84f, 0.f, 1.f};
    fill->image->raycast_target = false;
    bar->addChild(std::move(fill));
    panel->addChild(std::move(bar));

    auto skip = uiNode("Skip", {0.f, -200.f}, {260.f, 84.f});
    skip->image.emplace();
    skip->button.emplace();
    // The press only records a result, and the next update() closes the panel, so the button is
    // not destroyed inside its own listener. A result already set is kept.
    skip->button->addListener([] {
        RewardedVideoState& ad = videoState();
        if (ad.showing && !ad.result) ad.result = AdResult::Skipped;
    });
    auto caption = labelNode("Text", ad.words.skip, 36.f, {}, {}, {0.2f, 0.2f, 0.2f, 1.f});
    caption->rect->anchor_min = {0.f, 0.f};
    caption->rect->anchor_max = {1.f, 1.f};
    skip->addChild(std::move(caption));
    panel->addChild(std::move(skip));

    return SceneManager::instance().overlay().addChild(std::move(panel));
}

void refreshPanel() {
    RewardedVideoState& ad = videoState();
    if (!ad.panel) return;
    // The paths here and below must match the node names given in buildPanel(). With 30 seconds in
    // total and 7.5 left, the bar is filled to 0.75; a total of 0 shows it full and avoids the
    // division.
    if (Node* c = ad.panel->find("Countdown")) c->label->text = countdownText(ad.words, ad.left);
    if (Node* f = ad.panel->find("Progress/Fill"))
        f->rect->anchor_max.x = ad.total > 0.f ? std::clamp(1.f - ad.left / ad.total, 0.f, 1.f) : 1.f;
}

void removePanel() {
    RewardedVideoState& ad = videoState();
    if (!ad.panel) return;
    // Hides the panel at once, while the node itself is deleted later, when destroyed nodes are
    // collected. Clearing the pointer keeps refreshPanel() away from it.
    ad.panel->setActive(false);
    ad.panel->destroy();
    ad.panel = nullptr;
}

}  // namespace

// May be called repeatedly, as the return reward does; only the first call is logged.
void RewardedVideo::initialize(std::string_view game_id) {
    RewardedVideoState& ad = videoState();
    if (!ad.initialized) DevLog::info("rewarded video: initialised (" + std::string(game_id) + ")");
    ad.initialized = true;
}

bool RewardedVideo::isReady(std::string_view placement) {
    return videoState().initialized && !placement.empty() && mode() != "unavailable";
}

// On false, on_result is dropped and will not be called, so the caller has to deal with that
// itself. On true, the result comes later from update(), a failure included.
bool RewardedVideo::show(std::string_view placement, std::function<void(AdResult)> on_result,
                         RewardedVideoWords words) {
    RewardedVideoState& ad = videoState();
    if (ad.showing) {
        DevLog::error("rewarded video: already showing");
        return false;
    }
    if (!isReady(placement)) {
        DevLog::error("rewarded video: " + std::string(placement) + " is not ready");
        return false;
    }
    ad.showing = true;
    ad.on_result = std::move(on_result);
    ad.words = std::move(words);
    ad.result.reset();
    // A negative setting counts as 0, which ends the showing at the next update().
    ad.total = ad.left = std::max(0.f, AppConfig::get().ad_seconds);
    // The failure is only stored here, so the callback does not run before show() has returned.
    if (mode() == "fail")
        ad.result = AdResult::Failed;
    else
        ad.panel = buildPanel();
    return true;
}

bool RewardedVideo::showing() { return videoState().showing; }

void RewardedVideo::update(float dt) {
    RewardedVideoState& ad = videoState();
    if (!ad.showing) return;
    // Once a result is set, by the skip button or by "fail", the countdown no longer runs and
    // cannot replace it.
    if (!ad.result) {
        ad.left -= dt;
        refreshPanel();
        if (ad.left <= 0.f) ad.result = mode() == "skip" ? AdResult::Skipped : AdResult::Finished;
    }
    if (!ad.result) return;
    const AdResult r = *ad.result;
    // The callback is moved out and the state cleared before it is called. A new show() from
    // inside it would otherwise be refused as already showing, or have its own callback and result
    // wiped afterwards.
    auto callback = std::move(ad.on_result);
    removePanel();
    ad.showing = false;
    ad.on_result = nullptr;
    ad.result.reset();
    if (callback) callback(r);  // may start the next showing
}

void RewardedVideo::reset() {
    // Comes first because it needs the panel pointer, which the fresh state below no longer has. A
    // pending callback is discarded without being called.
    removePanel();
    Scene::collectDestroyed(SceneManager::instance().overlay());
    videoState() = RewardedVideoState{};
}

}  // namespace ougon
