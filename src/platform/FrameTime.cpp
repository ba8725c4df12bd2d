/*
 * Keeps the frame's seconds and count in the engine context; beginFrame counts first, so the first
 * frame reads 1.
 */
#include "platform/FrameTime.h"

#include "platform/EngineContext.h"

namespace ougon {

float Time::deltaTime() { return EngineContext::state().frame.delta; }

uint64_t Time::frameCount() { return EngineContext::state().frame.frames; }

void Time::beginFrame(float dt) {
    FrameState& f = EngineContext::state().frame;
    f.delta = dt;
    ++f.frames;
}

}  // namespace ougon
