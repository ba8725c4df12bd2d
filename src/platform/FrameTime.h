#pragma once
// The engine's single source of frame time: the elapsed seconds of the current frame, set by the
// frame loop (clamped there), and the number of frames begun.

#include <cstdint>

namespace ougon {

// What the facade below keeps, one per engine context.
struct FrameState {
    float delta = 0.f;
    uint64_t frames = 0;
};

// The current engine context's frame time.
class Time {
public:
    static float deltaTime();
    static uint64_t frameCount();
    static void beginFrame(float dt);
};

}  // namespace ougon
