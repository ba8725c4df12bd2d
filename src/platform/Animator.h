#pragma once
// Plays named animation states defined in data ("Anims/<set>.json", format in docs/scenes.md):
// moves, squash and stretch, turns and sprite frames, looping. The result is the node's pose.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Node.h"

namespace ougon {

// One state of an animation set, parsed.
struct AnimState {
    using Keys = std::vector<std::pair<float, float>>;  // (time, value), rising time
    float length = 1.f;
    bool loop = true;
    Keys x, y, scale_x, scale_y, rotation;
    std::vector<std::pair<float, std::string>> frames;
};

class Animator {
public:
    // `set_path` names the animation set, e.g. "Anims/Facility".
    explicit Animator(std::string set_path);
    // Starts state `name` from its beginning; an unknown state (or set) leaves the pose neutral and
    // is reported once to the development log. The pose changes at the next advance().
    void play(std::string_view name);
    const std::string& state() const { return state_; }
    const std::string& setPath() const { return set_path_; }
    // Moves the playing state's clock on by `dt` seconds. (Every shown animator runs this each
    // frame: it stays small and inline.)
    void advance(float dt) {
        if (!current_) {
            shown_.reset();
            return;
        }
        // A looping state keeps its time within one loop: a day of play must not cost a float
        // its precision.
        time_ += dt;
        if (time_ >= current_->length) wrapOrHold();
        if (shown_ != current_) showCurrent();
        shown_time_ = time_;
        pose_stale_ = true;
    }
    // The pose at the clock's last advance (neutral before the first one, or while no state
    // plays). Worked out when asked for: a frame that draws nothing pays only for the clock.
    const AnimPose& pose() const;

    // The state `name` of the set at `set_path`; throws ResourceError naming the file when the
    // set is broken, returns false when it has no such state.
    static bool loadState(std::string_view set_path, std::string_view name, AnimState& out);
    // The same, parsed once and shared; nullptr when the set has no such state.
    static std::shared_ptr<const AnimState> findState(std::string_view set_path, std::string_view name);

private:
    void wrapOrHold();
    void showCurrent();

    std::string set_path_;
    std::string state_;
    float time_ = 0.f;
    std::shared_ptr<const AnimState> current_;  // none: the named state does not exist
    // What the last advance() left to be shown, and the pose worked out from it.
    std::shared_ptr<const AnimState> shown_;
    float shown_time_ = 0.f;  // the clock at the last advance
    mutable bool pose_stale_ = false;
    mutable AnimPose pose_;
    mutable std::array<size_t, 5> cursors_{};  // x, y, scale_x, scale_y, rotation: the keys found last
};

}  // namespace ougon
