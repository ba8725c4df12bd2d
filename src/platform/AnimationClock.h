#pragma once
// The time the animators run on: one clock for the engine, moved on by each frame's step at the
// animators' place in the frame (SceneManager::updateAll).

#include <cstdint>

namespace ougon {

class AnimationClock {
public:
    // Seconds since the engine started: the sum of the steps.
    double now() const { return now_; }
    // Steps taken so far.
    uint64_t steps() const { return steps_; }
    void advance(float dt) {
        now_ += dt;
        ++steps_;
    }

private:
    double now_ = 0.;
    uint64_t steps_ = 0;
};

}  // namespace ougon
