// Tweens, sequences and the manager that advances them by the frame's elapsed time.

#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineContext.h"
#include "platform/Node.h"

namespace ougon {

namespace {
// Loop ends closer than this count as reached (sums of frame times are not exact).
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

// Each curve gives 0 at t = 0 and 1 at t = 1, which finish() relies on to land on the end value.
// OutBack goes above 1 in between: at t = 0.5, u is -0.5 and the result is about 1.09, so a
// property passes its target before it settles.
float applyEase(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.f, u = t - 1.f;
            return 1.f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// --- Tween ---

Tween::Tween() : ease_(TweenManager::instance().default_ease) {}

std::shared_ptr<Tween> Tween::setDelay(float seconds) {
    delay_ = std::max(0.f, seconds);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::setEase(Ease e) {
    ease_ = e;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::setLoops(int loops, LoopType type) {
    // Zero loops would put the last loop index at -1, so zero counts as one.
    loops_ = loops == 0 ? 1 : loops;
    loop_type_ = type;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::onComplete(std::function<void()> f) {
    on_complete_ = std::move(f);
    return shared_from_this();
}

// linked_ records that a link was asked for, since an empty handle cannot tell a tween without a
// link from one whose node is gone. Passing null removes the link.
std::shared_ptr<Tween> Tween::setLink(Node* n) {
    linked_ = n != nullptr;
    link_ = NodeHandle(n);
    return shared_from_this();
}

// The delay is waited for once, not before each loop: a delay of 0.5 and three loops of 1 s give
// 3.5.
float Tween::fullDuration() const { return loops_ < 0 ? -1.f : delay_ + duration_ * loops_; }

std::shared_ptr<Tween> Tween::setAmbient() {
    ambient_ = true;
    return shared_from_this();
}

bool Tween::linkAlive() const { return !linked_ || link_.get(); }

// Time is reversed before the ease, so a yoyo's way back retraces the same curve. Odd loop indexes
// run backwards: a yoyo of two loops ends at index 1, where raw time 1 becomes 0, back on its
// start value.
void Tween::applyAt(float raw_t) {
    const bool backwards = loop_type_ == LoopType::Yoyo && loop_index_ % 2 == 1;
    apply(applyEase(ease_, backwards ? 1.f - raw_t : raw_t));
}

// finished_ is set before the callback runs, so isActive() is already false inside it and a kill()
// from there does nothing.
void Tween::finish() {
    applyAt(1.f);
    finished_ = true;
    if (on_complete_) {
        auto f = on_complete_;  // the callback may replace or drop it
        f();
    }
}

// killed_ is left alone, so a step that was killed stays dead when its sequence replays. Clearing
// begun_ makes begin() run again, and the negative delay_left_ makes the delay count again.
void Tween::rewind() {
    elapsed_ = 0.f;
    delay_left_ = -1.f;
    loop_index_ = 0;
    begun_ = false;
    finished_ = false;
}

void Tween::kill(bool complete) {
    if (!isActive()) return;
    // A tween still in its delay has read no start value, so begin() must run before the jump. The
    // index moves to the last loop so that a yoyo stops on the proper side; an endless tween ends
    // in the direction of its current loop.
    if (complete && linkAlive()) {
        if (!begun_) {
            begun_ = true;
            begin();
        }
        if (loops_ >= 0) loop_index_ = loops_ - 1;
        finish();
    }
    killed_ = true;
}

// Spends dt on the delay first and passes the rest on in the same call: with a delay of 0.1 and a
// dt of 0.25, the first loop gets 0.15. An inactive tween hands back the whole dt.
float Tween::advance(float dt) {
    if (!isActive()) return dt;
    // This comes before begin() and apply(), which may use the linked node through a plain
    // pointer.
    if (!linkAlive()) {
        killed_ = true;
        return dt;
    }
    if (delay_left_ < 0.f) delay_left_ = delay_;
    if (delay_left_ > 0.f) {
        if (dt < delay_left_) {
            delay_left_ -= dt;
            return 0.f;
        }
        dt -= delay_left_;
        delay_left_ = 0.f;
    }
    if (!begun_) {
        begun_ = true;
        begin();
    }
    // Without a length there is nothing to divide by further down. Several loops collapse into one
    // apply() and one completion, with the index on the last loop so that a yoyo ends on the right
    // side.
    if (duration_ <= 0.f) {
        if (loops_ < 0) {  // an endless instant tween holds its end
            applyAt(1.f);
            return 0.f;
        }
        loop_index_ = loops_ - 1;
        finish();
        return dt;
    }
    elapsed_ += dt;
    // One long frame may cover several loops. With a duration of 0.5, three loops and a dt of 1.2,
    // two loops end here, elapsed_ drops to 0.2, and the third is applied at 0.4 of its way.
    while (elapsed_ >= duration_ - kTimeEpsilon) {
        if (loops_ >= 0 && loop_index_ + 1 >= loops_) {
            // A loop may end up to kTimeEpsilon early, so the difference can be slightly negative.
            const float left = std::max(0.f, elapsed_ - duration_);
            finish();
            return left;
        }
        // The end is applied even when the frame jumps past it, so a sequence runs the steps left
        // in this loop before loopRestarted() rewinds them.
        applyAt(1.f);
        if (!isActive()) return 0.f;  // the step's own effects may have killed it
        elapsed_ = std::max(0.f, elapsed_ - duration_);
        ++loop_index_;
        loopRestarted();
    }
    applyAt(elapsed_ / duration_);
    return 0.f;
}

// --- Sequence ---

Sequence::Sequence() { ease_ = Ease::Linear; }

// Setting in_sequence_ makes the manager skip the tween and drop it at its next update. The length
// is read here, so a delay or loop count set on the step afterwards does not move the steps that
// follow.
void Sequence::add(TweenPtr t, float start) {
    t->in_sequence_ = true;
    float length = t->fullDuration();
    if (length < 0.f) length = t->delay_ + t->duration_;
    duration_ = std::max(duration_, start + length);
    items_.push_back({std::move(t), start});
}

// A step starts at the end of the longest one so far: after append(0.5 s) and join(0.8 s), the
// next append starts at 0.8.
std::shared_ptr<Sequence> Sequence::append(TweenPtr t) {
    last_start_ = duration_;
    add(std::move(t), duration_);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::join(TweenPtr t) {
    add(std::move(t), last_start_);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::appendInterval(float seconds) {
    last_start_ = duration_;
    duration_ += std::max(0.f, seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::appendCallback(std::function<void()> f) {
    return append(tween::delayedCall(0.f, std::move(f)));
}

// Each started step gets just the time it has not had yet. If the sequence goes from 0.2 to 0.5, a
// step starting at 0.3 advances by 0.2 and one already running by 0.3. Steps advance in the order
// they were added.
void Sequence::apply(float eased_t) {
    const float now = eased_t * duration_;
    for (auto& item : items_) {
        if (item.start > now + kTimeEpsilon || !item.tween->isActive()) continue;
        const float from = std::max(item.start, applied_until_);
        item.tween->advance(std::max(0.f, now - from));
    }
    // This mark never moves back within a loop, so an ease that returns to an earlier time does
    // not undo or repeat steps.
    applied_until_ = std::max(applied_until_, now);
}

// The rewound steps read their start values anew, so a relative move by 10 adds another 10 in
// every loop.
void Sequence::loopRestarted() {
    for (auto& item : items_) item.tween->rewind();
    applied_until_ = 0.f;
}

void Sequence::rewind() {
    Tween::rewind();
    loopRestarted();
}

// --- TweenManager ---

TweenManager& TweenManager::instance() { return EngineContext::state().tweens; }

void TweenManager::add(TweenPtr t) { tweens_.push_back(std::move(t)); }

// Callbacks may add tweens or call killAll() during the loop. Indexing survives a reallocation of
// the list, the second bound stops the loop once the list is emptied, and the fixed count leaves
// new tweens for the next update.
void TweenManager::update(float dt) {
    const size_t live = tweens_.size();
    for (size_t i = 0; i < live && i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];  // keeps it alive through its own callbacks
        if (!t->in_sequence_ && t->isActive()) t->advance(dt);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->in_sequence_ || !t->isActive(); });
}

// A step can still be in the list until the next update removes it, so in_sequence_ has to be
// tested here too.
size_t TweenManager::count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        return !t->in_sequence_ && t->isActive();
    }));
}

bool TweenManager::anyWatched() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        return !t->in_sequence_ && t->isActive() && t->isWatched();
    });
}

// The list is emptied before the tweens are marked. Killing them matters for handles kept
// elsewhere, whose isActive() then turns false; no completion runs.
void TweenManager::killAll() {
    auto all = std::move(tweens_);
    tweens_.clear();
    for (auto& t : all) t->kill();
}

// --- the tweens of node properties ---

namespace {

// t is not clamped, so an ease above 1 carries the value past b.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Drives one property from its value at start to a target (or by an amount).
template <class T>
class PropertyTween : public Tween {
public:
    PropertyTween(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                  bool relative)
        : get_(std::move(get)), set_(std::move(set)), to_(to), relative_(relative) {
        duration_ = std::max(0.f, duration);
    }

protected:
    // Runs after the delay, so changes made to the property meanwhile count: a relative change by
    // 5 that finds 10 ends at 15.
    void begin() override {
        from_ = get_();
        end_ = relative_ ? from_ + to_ : to_;
    }
    void apply(float t) override { set_(lerp(from_, end_, t)); }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_, from_{}, end_{};
    bool relative_;
};

// The specialization keeps from_ + to_ from being compiled for Color; a colour target is absolute,
// whatever relative_ says.
template <>
void PropertyTween<Color>::begin() {
    from_ = get_();
    end_ = to_;
}

class RotateTween : public PropertyTween<float> {
public:
    RotateTween(std::function<float()> get, std::function<void(float)> set, float to, float d,
                RotateMode mode)
        : PropertyTween(std::move(get), std::move(set), to, d, false), mode_(mode) {}

protected:
    // Going from 350 to 10 with Fast, the difference of -340 becomes 20 and the tween ends at 370:
    // the same direction as 10, but the node keeps the number 370. FullTurn goes down through all
    // 340 degrees.
    void begin() override {
        from_ = get_();
        float delta = to_ - from_;
        if (mode_ == RotateMode::Fast) {
            delta = std::fmod(delta, 360.f);
            if (delta > 180.f) delta -= 360.f;
            if (delta < -180.f) delta += 360.f;
        }
        end_ = from_ + delta;
    }

private:
    RotateMode mode_;
};

class TypeTextTween : public Tween {
public:
    static constexpr std::string_view HIDDEN_OPEN = "<color=#00000000>";

    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point and so
    // ends the one before. A one-byte letter followed by a two-byte one gives the ends 1 and 3.
    TypeTextTween(Node* n, std::string text, float duration) : node_(n), text_(std::move(text)) {
        duration_ = std::max(0.f, duration);
        // Byte offsets where each code point ends.
        for (size_t i = 0; i < text_.size(); ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80 && i > 0) ends_.push_back(i);
        if (!text_.empty()) ends_.push_back(text_.size());
    }

protected:
    void apply(float t) override {
        if (!node_->label) return;
        const size_t n = ends_.size();
        // Character k shows from k/n of the way: the last one arrives as the typing ends.
        const size_t k = std::min(n, static_cast<size_t>(std::floor(t * static_cast<float>(n) + 1e-4f)));
        // The label is rebuilt just when another character appears. With 10 characters and t =
        // 0.35, k is 3 and stays so until t reaches about 0.4.
        if (k == shown_) return;
        shown_ = k;
        // The characters still to come are there, transparent, so the text is laid out at its
        // final size from the start and each letter appears where it stays.
        const size_t typed = k == 0 ? 0 : ends_[k - 1];
        node_->label->text = text_.substr(0, typed);
        if (typed < text_.size()) node_->label->text += std::string(HIDDEN_OPEN) + text_.substr(typed) + "</color>";
    }

private:
    // Not owned. typeText() links the tween to this same node, and that link is checked before the
    // text is applied.
    Node* node_;
    std::string text_;
    std::vector<size_t> ends_;
    // No count equals this value, so the first apply() writes the label even when no character
    // shows yet.
    size_t shown_ = static_cast<size_t>(-1);
};

// duration_ stays 0, so advance() takes its instant branch and the function runs once, through
// finish(). Using apply() for it leaves onComplete() free for the caller.
class CallbackTween : public Tween {
public:
    explicit CallbackTween(std::function<void()> f) : f_(std::move(f)) {}

protected:
    void apply(float) override {
        if (f_) f_();
    }

private:
    std::function<void()> f_;
};

// Nothing moves before the manager's next update, which lets the caller still set a delay or ease,
// or put the tween into a sequence.
template <class T>
TweenPtr play(std::shared_ptr<T> t, Node* link) {
    if (link) t->setLink(link);
    TweenManager::instance().add(t);
    return t;
}

template <class T>
TweenPtr property(Node* n, std::function<T()> get, std::function<void(T)> set, T to, float d,
                  bool relative) {
    return play(std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), to, d, relative), n);
}

// The label is looked up on every access, and created again if it has gone, so no reference to an
// old label is kept between frames.
Color& labelColorRef(Node* n) {
    if (!n->label) n->label.emplace();
    return n->label->color;
}

}  // namespace

namespace tween {

TweenPtr value(Node* target, std::function<float()> get, std::function<void(float)> set, float to,
               float duration, bool relative) {
    return property<float>(target, std::move(get), std::move(set), to, duration, relative);
}

TweenPtr fade(Node* n, float to, float duration) {
    // The group is added at the call, not after the delay, because both functions below read it
    // without a check.
    if (!n->group) n->group.emplace();
    return value(n, [n] { return n->group->alpha; }, [n](float v) { n->group->alpha = v; }, to, duration);
}

TweenPtr labelColor(Node* n, Color to, float duration) {
    return property<Color>(n, [n] { return labelColorRef(n); }, [n](Color c) { labelColorRef(n) = c; },
                           to, duration, false);
}

TweenPtr labelFade(Node* n, float to, float duration) {
    return value(n, [n] { return labelColorRef(n).a; }, [n](float v) { labelColorRef(n).a = v; }, to,
                 duration);
}

TweenPtr imageColor(Node* n, Color to, float duration) {
    if (!n->image) n->image.emplace();
    return property<Color>(n, [n] { return n->image->color; }, [n](Color c) { n->image->color = c; }, to,
                           duration, false);
}

// Whether the rectangle or the world position moves is settled when the tween is made, not when it
// starts.
TweenPtr moveAnchoredY(Node* n, float to_or_by, float duration, bool relative) {
    if (!n->rect)
        return value(n, [n] { return n->transform.position.y; }, [n](float v) { n->transform.position.y = v; },
                     to_or_by, duration, relative);
    return value(n, [n] { return n->rect->anchored_position.y; },
                 [n](float v) { n->rect->anchored_position.y = v; }, to_or_by, duration, relative);
}

TweenPtr moveAnchoredX(Node* n, float to_or_by, float duration, bool relative) {
    if (!n->rect)
        return value(n, [n] { return n->transform.position.x; }, [n](float v) { n->transform.position.x = v; },
                     to_or_by, duration, relative);
    return value(n, [n] { return n->rect->anchored_position.x; },
                 [n](float v) { n->rect->anchored_position.x = v; }, to_or_by, duration, relative);
}

TweenPtr moveX(Node* n, float to, float duration) {
    return value(n, [n] { return n->transform.position.x; }, [n](float v) { n->transform.position.x = v; }, to,
                 duration);
}

TweenPtr scale(Node* n, Vec2 to, float duration) {
    if (n->rect)
        return property<Vec2>(n, [n] { return n->rect->scale; }, [n](Vec2 v) { n->rect->scale = v; }, to,
                              duration, false);
    return property<Vec2>(n, [n] { return n->transform.scale; }, [n](Vec2 v) { n->transform.scale = v; }, to,
                          duration, false);
}

TweenPtr rotate(Node* n, float to_degrees, float duration, RotateMode mode) {
    std::function<float()> get;
    std::function<void(float)> set;
    if (n->rect) {
        get = [n] { return n->rect->rotation; };
        set = [n](float v) { n->rect->rotation = v; };
    } else {
        get = [n] { return n->transform.rotation; };
        set = [n](float v) { n->transform.rotation = v; };
    }
    return play(std::make_shared<RotateTween>(std::move(get), std::move(set), to_degrees, duration, mode), n);
}

TweenPtr typeText(Node* n, std::string text, float duration) {
    if (!n->label) n->label.emplace();
    return play(std::make_shared<TypeTextTween>(n, std::move(text), duration), n);
}

// The wait is the tween's delay and the call its instant end. No node is linked, so the call
// outlives any node that f uses unless the caller adds setLink().
TweenPtr delayedCall(float seconds, std::function<void()> f) {
    auto t = play(std::make_shared<CallbackTween>(std::move(f)), nullptr);
    t->setDelay(seconds)->setAmbient();
    return t;
}

// Steps must be added before the manager's next update: a sequence still empty then has no length,
// so it finishes and is dropped.
SequencePtr sequence() {
    auto s = std::make_shared<Sequence>();
    TweenManager::instance().add(s);
    return s;
}

}  // namespace tween

}  // namespace ougon
