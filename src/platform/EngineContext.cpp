#include "platform/EngineContext.h"

#include <stdexcept>

#include "base/Clock.h"
#include "base/Random.h"

namespace ougon {

EngineContext::EngineContext() {
    if (current_)
        throw std::logic_error(
            "an engine context lives already: one run (a HeadlessRunner, a WindowedGame, an engine test's "
            "fixture) at a time; end the first before making another");
    start();
    current_ = this;
}

EngineContext::~EngineContext() {
    tearDown();
    state_.reset();
    current_ = nullptr;
    Clock::reset();
}

void EngineContext::tearDown() {
    // The video's panel lives in the overlay, so it goes before the scenes do.
    RewardedVideo::reset();
    state_->scenes.clear();
}

void EngineContext::start() {
    // Any old parts go once the new are in place: what their destructors reach is fresh.
    state_ = std::make_unique<State>();
    Clock::reset();
    Random::reset();
}

void EngineContext::reset() {
    tearDown();
    start();
}

void EngineContext::noContext() {
    throw std::logic_error(
        "no engine context lives: the engine is used through a run (a HeadlessRunner, a WindowedGame) or "
        "an EngineContext made for it");
}

}  // namespace ougon
