#pragma once
// The engine's single source of frame time: the elapsed seconds of the current frame, set by the
// frame loop (clamped there), and the number of frames begun.

#include <cstdint>

namespace ougon {

class Time {
public:
    static float deltaTime() { return delta_; }
    static uint64_t frameCount() { return frames_; }
    static void beginFrame(float dt);

private:
    static inline float delta_ = 0.f;
    static inline uint64_t frames_ = 0;
};

}  // namespace ougon
