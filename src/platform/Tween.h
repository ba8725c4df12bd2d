#pragma once
// Tweens: timed changes of node properties, advanced only by the elapsed time they are given.
//
//   auto t = tween::fade(node, 0.f, 0.5f);          // group opacity to 0 over 0.5 s
//   t->setDelay(0.1f)->onComplete([] { ... });
//   auto s = tween::sequence();
//   s->appendInterval(0.25f)->append(a)->join(b)->join(c);
//
// Every tween made by the functions of `tween::` plays at once in the TweenManager, unless it is
// put into a sequence (the sequence then drives it). A tween starts after its delay; its start
// value (and the base of a relative change) is read at that moment. A tween whose target node is
// destroyed stops without calling its completion; setLink() ties any tween (a sequence, a delayed
// call) to a node the same way. Changing scenes kills every tween.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "platform/NodeHandle.h"

namespace ougon {

class Node;

enum class Ease { Linear, InCirc, OutQuad, InOutQuad, OutBack };
enum class LoopType { Restart, Yoyo };
enum class RotateMode { Fast, FullTurn };  // Fast: shortest way; FullTurn: the whole change

float applyEase(Ease e, float t);

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    std::shared_ptr<Tween> setDelay(float seconds);
    std::shared_ptr<Tween> setEase(Ease e);
    // loops < 0: endless. Yoyo runs every second loop backwards. Sequences loop with Restart only.
    std::shared_ptr<Tween> setLoops(int loops, LoopType type = LoopType::Restart);
    std::shared_ptr<Tween> onComplete(std::function<void()> f);
    // Stops silently once `n` is destroyed.
    std::shared_ptr<Tween> setLink(Node* n);
    // Marks a change nobody watches closely (the sky, a counter's flash): the frame rate may stay
    // low while it plays. Endless tweens and delayed calls are such changes already.
    std::shared_ptr<Tween> setAmbient();
    // Whether the player watches it closely: it moves something for a while, not ambiently.
    bool isWatched() const { return !ambient_ && loops_ >= 0; }

    // Stops the tween; complete = true jumps to the end and runs the completion.
    void kill(bool complete = false);
    bool isActive() const { return !killed_ && !finished_; }
    // One loop, without the delay.
    float duration() const { return duration_; }
    // Delay plus every loop; negative when endless.
    float fullDuration() const;

    // Advances by dt seconds; returns the time left over once finished (for sequences).
    float advance(float dt);

protected:
    Tween();
    // Called once, when the delay has passed, before the first apply().
    virtual void begin() {}
    // t in 0..1 after easing.
    virtual void apply(float eased_t) = 0;
    // Back to the state before begin() (a restarting sequence replays its steps).
    virtual void rewind();
    // A new loop begins (after the first).
    virtual void loopRestarted() {}

    float duration_ = 0.f;

private:
    bool linkAlive() const;
    void applyAt(float raw_t);
    void finish();

    float delay_ = 0.f;
    Ease ease_;
    int loops_ = 1;
    LoopType loop_type_ = LoopType::Restart;
    float elapsed_ = 0.f;      // time spent past the delay in the current loop
    float delay_left_ = -1.f;  // negative: not counted down yet
    int loop_index_ = 0;
    bool begun_ = false;
    bool killed_ = false;
    bool finished_ = false;
    bool in_sequence_ = false;
    bool linked_ = false;
    bool ambient_ = false;
    NodeHandle link_;
    std::function<void()> on_complete_;

    friend class Sequence;
    friend class TweenManager;
};
using TweenPtr = std::shared_ptr<Tween>;

// Steps run one after another; a joined tween runs together with the step appended before it
// (an interval counts as a step). A sequence's own ease (linear unless set) maps its time; its steps
// keep their own eases. An endless step counts one loop towards the sequence's length.
class Sequence : public Tween {
public:
    std::shared_ptr<Sequence> append(TweenPtr t);
    std::shared_ptr<Sequence> join(TweenPtr t);
    std::shared_ptr<Sequence> appendInterval(float seconds);
    std::shared_ptr<Sequence> appendCallback(std::function<void()> f);

    Sequence();

protected:
    void apply(float eased_t) override;
    void rewind() override;
    void loopRestarted() override;

private:
    struct Item {
        TweenPtr tween;
        float start = 0.f;
    };
    void add(TweenPtr t, float start);
    std::vector<Item> items_;
    float last_start_ = 0.f;
    float applied_until_ = 0.f;
    friend class TweenManager;
};
using SequencePtr = std::shared_ptr<Sequence>;

// Runs every live tween; one per engine context. Finished and killed tweens are dropped.
class TweenManager {
public:
    static TweenManager& instance();
    void add(TweenPtr t);
    // Advances the tweens that were live when the call began (tweens made meanwhile start with
    // the next update).
    void update(float dt);
    void killAll();
    // Live tweens playing on their own (steps of a sequence not counted).
    size_t count() const;
    // Whether any of them is watched closely (see Tween::setAmbient).
    bool anyWatched() const;
    // Default ease of tweens that name none (start-up sets Linear).
    Ease default_ease = Ease::Linear;

private:
    std::vector<TweenPtr> tweens_;
};

namespace tween {

// Generic: drives a float from its value at start to `to` (or by `to` when relative).
TweenPtr value(Node* target, std::function<float()> get, std::function<void(float)> set,
               float to, float duration, bool relative = false);

// Group opacity of `n` (a group is added when the node has none).
TweenPtr fade(Node* n, float to, float duration);
// Label colour (opacity included).
TweenPtr labelColor(Node* n, Color to, float duration);
// Label opacity only.
TweenPtr labelFade(Node* n, float to, float duration);
// UI: anchored position y (or x) to a value, or by a value when relative.
TweenPtr moveAnchoredY(Node* n, float to_or_by, float duration, bool relative);
TweenPtr moveAnchoredX(Node* n, float to_or_by, float duration, bool relative);
// World: local position x to a value.
TweenPtr moveX(Node* n, float to, float duration);
// Scale (rect scale for UI nodes, transform scale for world nodes).
TweenPtr scale(Node* n, Vec2 to, float duration);
// Rotation about z in degrees (rect rotation for UI nodes). Fast takes the shortest way to the
// target angle; FullTurn turns through the whole difference (0 to 360 is one full turn).
TweenPtr rotate(Node* n, float to_degrees, float duration, RotateMode mode);
// Image colour (opacity included).
TweenPtr imageColor(Node* n, Color to, float duration);
// Types `text` into the label, one character (UTF-8 code point) at a time at an even pace: the
// label shows the first floor(t x count) characters and holds the rest in a transparent span
// ("<color=#00000000>…</color>"), so that the text keeps its final layout while it types.
TweenPtr typeText(Node* n, std::string text, float duration);
// Waits, then calls f.
TweenPtr delayedCall(float seconds, std::function<void()> f);
SequencePtr sequence();

}  // namespace tween

}  // namespace ougon
