// Animation states from data: keyframe tracks and sprite frames, the node's pose.

#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "base/DevLog.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

namespace ougon {

namespace {

using json = nlohmann::ordered_json;

// Being noreturn, it lets the code after each check rely on what was checked: loadState() writes
// through `dst` right after the test for nullptr.
[[noreturn]] void broken(std::string_view set, std::string_view state, const std::string& why) {
    throw ResourceError(std::string(set) + ": state " + std::string(state) + ": " + why);
}

AnimState::Keys keys(const json& v, std::string_view set, std::string_view state, const std::string& track) {
    if (!v.is_array()) broken(set, state, "track " + track + " must be a list of [time, value]");
    AnimState::Keys out;
    for (auto& k : v) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            broken(set, state, "track " + track + " must be a list of [time, value]");
        const float t = k[0].get<float>();
        // Equal times pass, so two keys at one time make a jump: with (0, 0), (1, 5), (1, 9), (2,
        // 9) the value is 5 at t = 1 and 9 just after it.
        if (!out.empty() && t < out.back().first) broken(set, state, "track " + track + ": times must rise");
        out.emplace_back(t, k[1].get<float>());
    }
    return out;
}

// The value of a track at t. The search starts at `cursor`, the key found last time (time runs
// forward; after a loop it starts over), which skips only keys before t.
inline float sample(const AnimState::Keys& k, float t, float neutral, size_t& cursor) {
    if (k.empty()) return neutral;
    if (t <= k.front().first) return k.front().second;
    // A cursor of 0 is a fresh one. The kept key only serves while t lies after the key before it;
    // once time has gone back, as after a loop, the search starts again at key 1.
    if (cursor < 1 || cursor >= k.size() || t <= k[cursor - 1].first) cursor = 1;
    for (size_t i = cursor; i < k.size(); ++i) {
        if (t > k[i].first) continue;
        cursor = i;
        const float span = k[i].first - k[i - 1].first;
        // Here t is past key i - 1 and not past key i, so u runs from just above 0 to 1. Keys (0,
        // 10) and (0.5, 20) at t = 0.25 give u = 0.5 and the value 15.
        const float u = span > 0.f ? (t - k[i - 1].first) / span : 1.f;
        return k[i - 1].second + (k[i].second - k[i - 1].second) * u;
    }
    // Past the last key its value holds, so a track may end before the state's length.
    return k.back().second;
}

const AnimationClock& animationClock() { return SceneManager::instance().animationClock(); }

// Looked up by the views themselves: a state played again costs no key built.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

// Missing states are reported once each, not every time an animator asks for one.
void reportMissing(const std::string& what) {
    // The set lasts as long as the process and is keyed by the whole message, so a new resource
    // root does not make the same message appear again.
    static std::set<std::string> reported;
    if (reported.insert(what).second) DevLog::error("animation: " + what);
}

}  // namespace

namespace {

const json& statesOf(const json& set, std::string_view set_path) {
    if (!set.is_object() || !set.contains("states") || !set["states"].is_object())
        throw ResourceError(std::string(set_path) + ": an animation set needs an object \"states\"");
    return set["states"];
}

AnimState parseState(const json& s, std::string_view set_path, std::string_view name) {
    if (!s.is_object()) broken(set_path, name, "must be an object");
    AnimState st;
    for (auto f = s.begin(); f != s.end(); ++f) {
        const std::string& k = f.key();
        if (k == "length") {
            if (!f->is_number() || f->get<float>() <= 0.f) broken(set_path, name, "\"length\" must be a positive number");
            st.length = f->get<float>();
        } else if (k == "loop") {
            if (!f->is_boolean()) broken(set_path, name, "\"loop\" must be true or false");
            st.loop = f->get<bool>();
        } else if (k == "tracks") {
            if (!f->is_object()) broken(set_path, name, "\"tracks\" must be an object");
            for (auto t = f->begin(); t != f->end(); ++t) {
                const std::string& tk = t.key();
                AnimState::Keys* dst = tk == "x"         ? &st.x
                                       : tk == "y"       ? &st.y
                                       : tk == "scale_x" ? &st.scale_x
                                       : tk == "scale_y" ? &st.scale_y
                                       : tk == "rotation" ? &st.rotation
                                                          : nullptr;
                if (!dst) broken(set_path, name, "unknown track \"" + tk + "\"");
                *dst = keys(*t, set_path, name, tk);
            }
        } else if (k == "frames") {
            if (!f->is_array()) broken(set_path, name, "\"frames\" must be a list of [time, sprite]");
            for (auto& fr : *f) {
                if (!fr.is_array() || fr.size() != 2 || !fr[0].is_number() || !fr[1].is_string())
                    broken(set_path, name, "\"frames\" must be a list of [time, sprite]");
                st.frames.emplace_back(fr[0].get<float>(), fr[1].get<std::string>());
            }
        } else {
            broken(set_path, name, "unknown key \"" + k + "\"");
        }
    }
    return st;
}

// A set's states, each parsed or the reason it is broken.
struct ParsedState {
    std::shared_ptr<const AnimState> state;
    std::string error;
};
using ParsedSet = ByName<ParsedState>;

}  // namespace

bool Animator::loadState(std::string_view set_path, std::string_view name, AnimState& out) {
    const json& states = statesOf(Resources::json(set_path), set_path);
    auto it = states.find(std::string(name));
    if (it == states.end()) return false;
    out = parseState(*it, set_path, name);
    return true;
}

// A set is parsed whole the first time one of its states is asked for, and its document is
// dropped: the states take a tenth of the document's memory. A broken state stays broken (and
// says why each time it is asked for) without taking the others with it. A new resource root
// (or a cleared cache) means new files, so the sets are parsed again then.
std::shared_ptr<const AnimState> Animator::findState(std::string_view set_path, std::string_view name) {
    struct Cache {
        unsigned generation = 0;
        ByName<ParsedSet> sets;
    };
    static Cache cache;
    if (cache.generation != Resources::generation()) {
        cache.sets.clear();
        cache.generation = Resources::generation();
    }
    auto set = cache.sets.find(set_path);
    if (set == cache.sets.end()) {
        ParsedSet parsed;
        for (auto& [state_name, desc] : statesOf(Resources::json(set_path), set_path).items()) {
            ParsedState& p = parsed[state_name];
            try {
                p.state = std::make_shared<const AnimState>(parseState(desc, set_path, state_name));
            } catch (const ResourceError& e) {
                p.error = e.what();
            }
        }
        Resources::forget(set_path);
        set = cache.sets.emplace(std::string(set_path), std::move(parsed)).first;
    }
    const auto it = set->second.find(name);
    if (it == set->second.end()) return nullptr;
    if (!it->second.error.empty()) throw ResourceError(it->second.error);
    return it->second.state;
}

Animator::Animator(std::string set_path) : set_path_(std::move(set_path)) {}

void Animator::play(std::string_view name) {
    const AnimationClock& clock = animationClock();
    // Until the next step the pose stays what the last one left, however often play runs.
    if (played_at_step_ != clock.steps()) {
        played_at_step_ = clock.steps();
        before_ = current_;
        before_elapsed_ = elapsedSince(start_);
    }
    state_ = std::string(name);
    start_ = clock.now();
    if (paused_) paused_at_ = start_;
    current_.reset();
    try {
        current_ = findState(set_path_, name);
        if (!current_) reportMissing(set_path_ + " has no state " + state_);
    } catch (const ResourceError& e) {
        reportMissing(e.what());
    }
}

void Animator::pause() {
    if (paused_) return;
    paused_ = true;
    paused_at_ = animationClock().now();
}

void Animator::resume() {
    if (!paused_) return;
    paused_ = false;
    start_ += animationClock().now() - paused_at_;
}

double Animator::elapsedSince(double start) const {
    return (paused_ ? paused_at_ : animationClock().now()) - start;
}

const AnimPose& Animator::pose() const {
    static const AnimPose neutral;
    const bool waiting = played_at_step_ == animationClock().steps();
    const AnimState* shown = waiting ? before_.get() : current_.get();
    if (!shown) return neutral;
    const AnimState& s = *shown;
    double elapsed = waiting ? before_elapsed_ : elapsedSince(start_);
    if (s.loop && elapsed >= s.length) {
        if (waiting) {
            elapsed = std::fmod(elapsed, double(s.length));
        } else {
            // Whole loops move the start on, so the time within the loop keeps its precision.
            start_ += std::floor(elapsed / s.length) * s.length;
            elapsed = std::max(0., elapsedSince(start_));
        }
    }
    const float t = s.loop ? float(elapsed) : std::min(float(elapsed), s.length);
    if (shown != posed_.get()) {
        posed_ = waiting ? before_ : current_;
        cursors_ = {};
    } else if (t == posed_time_) {
        return pose_;
    }
    posed_time_ = t;
    AnimPose& p = pose_;
    p.offset = {sample(s.x, t, 0.f, cursors_[0]), sample(s.y, t, 0.f, cursors_[1])};
    p.scale = {sample(s.scale_x, t, 1.f, cursors_[2]), sample(s.scale_y, t, 1.f, cursors_[3])};
    p.rotation = sample(s.rotation, t, 0.f, cursors_[4]);
    static const std::string no_frame;
    const std::string* frame = &no_frame;
    for (auto& [at, f] : s.frames)
        if (t >= at) frame = &f;
    if (p.frame != *frame) p.frame = *frame;
    return p;
}

}  // namespace ougon
