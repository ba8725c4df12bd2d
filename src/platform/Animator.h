#pragma once
// Plays named animation states defined in data ("Anims/<set>.json", format in docs/scenes.md):
// moves, squash and stretch, turns and sprite frames, looping. The result goes into Node::pose.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ougon {

class Node;

// One state of an animation set, parsed.
struct AnimState {
    using Keys = std::vector<std::pair<float, float>>;  // (time, value), rising time
    float length = 1.f;
    bool loop = true;
    Keys x, y, scale_x, scale_y, rotation;
    std::vector<std::pair<float, std::string>> frames;
};

class Animator {
public:
    // `set_path` names the animation set, e.g. "Anims/Facility".
    explicit Animator(std::string set_path);
    // Starts state `name` from its beginning; an unknown state (or set) leaves the pose neutral and
    // is reported once to the development log.
    void play(std::string_view name);
    const std::string& state() const { return state_; }
    const std::string& setPath() const { return set_path_; }
    // Advances the state and writes the pose of `owner`.
    void update(Node& owner, float dt);

    // The state `name` of the set at `set_path`; throws ResourceError naming the file when the
    // set is broken, returns false when it has no such state.
    static bool loadState(std::string_view set_path, std::string_view name, AnimState& out);

private:
    std::string set_path_;
    std::string state_;
    float time_ = 0.f;
    bool playing_ = false;
    AnimState current_;
    std::array<size_t, 5> cursors_{};  // x, y, scale_x, scale_y, rotation: the keys found last
};

}  // namespace ougon
