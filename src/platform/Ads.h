#pragma once
// The rewarded-video service: initialise, is-ready, show with a result. On the desktop it shows
// a full-screen stand-in (countdown, progress bar, skip button) in the engine overlay, in the words
// its caller gives; the outcome can be forced for tests. Results are delivered on the frame loop.
//
// AppConfig::ads_mode: "finish" (default): the countdown of ad_seconds running out gives Finished,
// the skip button Skipped. "skip": every showing ends Skipped (when the countdown runs out, or at the
// button). "fail": the showing is accepted and ends Failed at the next update, with no panel.
// "unavailable": never ready, so show() is refused. Nothing is ready before initialize().

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ougon {

class Node;

enum class AdResult { Finished, Skipped, Failed };

// What the stand-in says: its title, the skip button's caption and the countdown, whose "{}" is
// the whole seconds left.
struct RewardedVideoWords {
    std::string title;
    std::string skip;
    std::string seconds_left = "{}";
};

// What the service below keeps, one per engine context: the initialisation and the showing.
struct RewardedVideoState {
    bool initialized = false;
    bool showing = false;
    float total = 0.f, left = 0.f;
    std::function<void(AdResult)> on_result;
    std::optional<AdResult> result;
    RewardedVideoWords words;
    Node* panel = nullptr;  // the stand-in in the overlay
};

class RewardedVideo {
public:
    static void initialize(std::string_view game_id);
    static bool isReady(std::string_view placement);
    // Refused (returns false) while not ready or while another showing runs.
    static bool show(std::string_view placement, std::function<void(AdResult)> on_result,
                     RewardedVideoWords words = {});
    static bool showing();
    // Frame loop: advances the countdown and delivers a finished result.
    static void update(float dt);
    // Forgets the initialisation and any showing, without a result (tests, shutdown).
    static void reset();
    // Name of the stand-in's canvas node in the overlay.
    static constexpr const char* kPanelName = "RewardedVideo";
};

}  // namespace ougon
