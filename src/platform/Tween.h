#pragma once
// Tweens: timed changes of node properties, advanced only by the elapsed time they are given.
//
//   auto t = tween::fade(node, 0.f, 0.5f);          // group opacity to 0 over 0.5 s
//   t->setDelay(0.1f)->onComplete([] { ... });
//   auto s = tween::sequence();
//   s->appendInterval(0.25f)->append(a)->join(b)->join(c);
//
// A tween starts after its delay; relative tweens read the property's value at that moment.
// A tween whose target node is deleted stops without calling its completion.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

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
    // loops < 0: endless.
    std::shared_ptr<Tween> setLoops(int loops, LoopType type = LoopType::Restart);
    std::shared_ptr<Tween> onComplete(std::function<void()> f);

    // Stops the tween; complete = true jumps to the end and runs the completion.
    void kill(bool complete = false);
    bool isActive() const { return !killed_ && !finished_; }
    float duration() const { return duration_; }

    // Advances by dt seconds; returns the time left over once finished (for sequences).
    float advance(float dt);

protected:
    // t in 0..1 after easing; first call after the delay is preceded by begin().
    virtual void begin() {}
    virtual void apply(float eased_t) = 0;
    virtual bool targetAlive() const { return true; }

    float duration_ = 0.f;
    float delay_ = 0.f;
    Ease ease_;
    int loops_ = 1;
    LoopType loop_type_ = LoopType::Restart;
    float elapsed_ = 0.f;  // time spent past the delay in the current loop
    float delay_left_ = -1.f;
    int loop_index_ = 0;
    bool begun_ = false;
    bool killed_ = false;
    bool finished_ = false;
    std::function<void()> on_complete_;

    Tween();
    friend class Sequence;
    friend class TweenManager;
};
using TweenPtr = std::shared_ptr<Tween>;

// Steps run one after another; joined tweens run together with the step before them.
class Sequence : public Tween {
public:
    std::shared_ptr<Sequence> append(TweenPtr t);
    std::shared_ptr<Sequence> join(TweenPtr t);
    std::shared_ptr<Sequence> appendInterval(float seconds);
    std::shared_ptr<Sequence> appendCallback(std::function<void()> f);

protected:
    void begin() override;
    void apply(float eased_t) override;
    bool targetAlive() const override { return true; }

private:
    struct Item {
        TweenPtr tween;
        float start = 0.f;
    };
    std::vector<Item> items_;
    float last_start_ = 0.f;
    float applied_until_ = 0.f;
    friend class TweenManager;
};
using SequencePtr = std::shared_ptr<Sequence>;

// Runs every live tween; one per process.
class TweenManager {
public:
    static TweenManager& instance();
    void add(TweenPtr t);
    void update(float dt);
    void killAll();
    size_t count() const { return tweens_.size(); }
    // Default ease of tweens that name none (start-up sets Linear).
    Ease default_ease = Ease::Linear;

private:
    std::vector<TweenPtr> tweens_;
};

namespace tween {

// Generic: drives a float from its value at start to `to` (or by `by` when relative).
TweenPtr value(Node* target, std::function<float()> get, std::function<void(float)> set,
               float to, float duration, bool relative = false);

// Group opacity of `n` (the node must have a group).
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
// Rotation about z in degrees (rect rotation for UI nodes).
TweenPtr rotate(Node* n, float to_degrees, float duration, RotateMode mode);
// Types `text` into the label, one character (UTF-8 code point) at a time at an even pace.
TweenPtr typeText(Node* n, std::string text, float duration);
// Waits, then calls f.
TweenPtr delayedCall(float seconds, std::function<void()> f);
SequencePtr sequence();

}  // namespace tween

}  // namespace ougon
