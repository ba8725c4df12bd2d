#pragma once
// Plays named animation states defined in data ("Anims/<set>.json", format in docs/scenes.md):
// moves, squash and stretch, turns and sprite frames, looping. The result is the node's pose.

#include <array>
#include <cstddef>
#include <cstdint>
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

// An animator keeps only when its state started on the engine's AnimationClock, and works the
// pose out from the clock when asked (drawing, a transform, a hit test): a frame costs it nothing.
// Its time stands still while it is paused: the scene manager pauses it while its node is not
// shown (or is going), and it starts paused, so its time runs from the first frame it is shown.
class Animator {
public:
    // `set_path` names the animation set, e.g. "Anims/Facility".
    explicit Animator(std::string set_path);
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    // Starts state `name` from its beginning; an unknown state (or set) leaves the pose neutral and
    // is reported once to the development log. The pose shows it from the clock's next step on.
    void play(std::string_view name);
    const std::string& state() const { return state_; }
    const std::string& setPath() const { return set_path_; }
    void pause();
    void resume();

    // The pose at the clock's time (neutral before the first step after the first play, or while
    // no state plays). A state played since the clock's last step waits for the next: until then
    // the pose is the one the step left.
    const AnimPose& pose() const;

    // The state `name` of the set at `set_path`; throws ResourceError naming the file when the
    // set is broken, returns false when it has no such state.
    static bool loadState(std::string_view set_path, std::string_view name, AnimState& out);
    // The same, parsed once and shared; nullptr when the set has no such state.
    static std::shared_ptr<const AnimState> findState(std::string_view set_path, std::string_view name);

private:
    // Seconds into the state played at `start`, by the clock's time now.
    double elapsedSince(double start) const;

    std::string set_path_;
    std::string state_;
    std::shared_ptr<const AnimState> current_;  // none: the named state does not exist
    // The clock's time when current_ started, moved on by whole loops (the time within a loop
    // stays exact for a day of play) and by the time paused.
    mutable double start_ = 0.;
    bool paused_ = true;
    double paused_at_ = 0.;
    // What showed before the last play, until the clock's next step: its state and time.
    uint64_t played_at_step_ = 0;
    std::shared_ptr<const AnimState> before_;
    double before_elapsed_ = 0.;
    // The pose worked out last, for which state and time.
    mutable std::shared_ptr<const AnimState> posed_;
    mutable float posed_time_ = -1.f;
    mutable AnimPose pose_;
    mutable std::array<size_t, 5> cursors_{};  // x, y, scale_x, scale_y, rotation: the keys found last
};

}  // namespace ougon
