#pragma once
// The rewarded-video service: initialise, is-ready, show with a result. On the desktop it shows
// a full-screen stand-in (countdown, progress bar, "スキップ" button) in the engine overlay; the
// outcome can be forced for tests. Results are delivered on the frame loop.

#include <functional>
#include <string>
#include <string_view>

namespace ougon {

enum class AdResult { Finished, Skipped, Failed };

class RewardedVideo {
public:
    static void initialize(std::string_view game_id);
    static bool isReady(std::string_view placement);
    // Refused (returns false) while not ready or while another showing runs.
    static bool show(std::string_view placement, std::function<void(AdResult)> on_result);
    static bool showing();
    // Frame loop: advances the countdown and delivers a finished result.
    static void update(float dt);
};

}  // namespace ougon
