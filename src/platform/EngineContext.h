#pragma once
// The engine's state for one run, behind the static facades that game code calls.

#include <vector>

#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/EventSystem.h"
#include "platform/FrameTime.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "platform/TextInput.h"
#include "platform/TreeChanges.h"
#include "platform/Tween.h"

namespace ougon {

class Node;

// Everything the engine keeps between two calls, for one run: the scenes and the overlay, the
// tree changes and the scroll views, the pointer and the screen, the frame time, the press in
// progress, the tweens, the rewarded video, the sound and the system services. The facades
// (SceneManager::instance(), TweenManager::instance(), Input, Time, EventSystem, RewardedVideo,
// Audio, System) keep nothing of a run themselves: they reach the context that lives.
//
// One context lives at a time, owned by the run: the HeadlessRunner, the WindowedGame, an engine
// test's fixture. Making a second while one lives throws std::logic_error, and so does a facade
// called while none lives; a new context starts fresh. reset() deletes the scenes and the overlay
// while the context still answers (their sounds stop on the backend that plays them), then starts
// over: the silent sound backend, no hooks, nothing recorded. The end of the context deletes them
// the same way. The wall clock (Clock) and Random live below the engine in base/, since the rules
// use them: they stay there, and a new context and reset() put them back (Clock::reset: the
// system clock without offset; Random::reset: a fresh seed, which each run's set-up replaces);
// the end of the context puts the Clock back.
// What stays for the process: the controller factories (ControllerRegistry), the resource root
// and the caches of files read (Resources, SceneLoader's templates, Animator's states), which a
// new resource root empties, and what the platform offers whatever runs (System's save-file
// hooks, StorageSync's backend).
//
// What the scene manager's walks keep, and what tells them to walk again (TreeChanges):
// - The controllers and the animators of the shown nodes (updateAll) are found again only when
//   `structure` or `activity` moved, or the scene or the overlay is another: so while both stand
//   still, every node found is still shown and none has been deleted. `structure` moves with
//   every node added, moved, reordered or deleted where a controller, animator or sound is (itself
//   or below), and with a controller given to a node; animators and sounds are given to a node
//   before it joins a tree. A subtree without any of them (a short-lived picture and label) comes
//   and goes without a new walk. `activity` moves with every node shown or hidden where a
//   controller, animator or sound is (itself or below); others come and go unseen as well.
// - A node marked by destroy() stays in its tree until the frame's end (`destroyed` lists them).
//   While `destroyed_walked` is false, nothing the walks found is marked, so the lists are used
//   without asking each node; it is set when a marked subtree carries a controller, animator or
//   sound, or is given one.
// - startPending() walks only when `added_or_shown` is set: a node added or shown since its last
//   look is the only place a controller or a sound can wait to start.
// - The scroll views register themselves (setScroll) and are laid out at the frame's end when
//   they are shown in the active scene or the overlay.
class EngineContext {
public:
    struct State {
        TreeChanges tree_changes;
        std::vector<Node*> scroll_views;  // every node given a scroll view, in that order
        InputState input;
        FrameState frame;
        PointerPress press;
        AudioState audio;
        SystemState system;
        TextInputState text_input;
        RewardedVideoState video;
        TweenManager tweens;
        SceneManager scenes;
    };

    // Throws std::logic_error while another context lives.
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // Back to a fresh engine (see above).
    void reset();

    // The living context's state; throws std::logic_error when none lives. (Inline: the engine
    // asks for it many times a frame.)
    static State& state() {
        if (State* s = live()) return *s;
        noContext();
    }
    // The living context's state, or nullptr (destructors that may run after every run ended).
    static State* live() { return current_ ? current_->state_.get() : nullptr; }

private:
    [[noreturn]] static void noContext();
    // A fresh state, the wall clock and Random put back.
    void start();
    // Deletes the trees while every facade still answers.
    void tearDown();
    std::unique_ptr<State> state_;
    static inline EngineContext* current_ = nullptr;
};

}  // namespace ougon
