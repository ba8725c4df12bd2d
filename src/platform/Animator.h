#pragma once
// Plays named animation states defined in data ("Anims/<set>.json", format in docs/scenes.md):
// moves, squash and stretch, turns and sprite frames, looping. The result goes into Node::pose.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ougon {

class Node;

class Animator {
public:
    // `set_path` names the animation set, e.g. "Anims/Facility".
    explicit Animator(std::string set_path);
    // Starts state `name` from its beginning; an unknown state leaves the pose neutral and is
    // reported once to the development log.
    void play(std::string_view name);
    const std::string& state() const { return state_; }
    void update(Node& owner, float dt);

private:
    std::string set_path_;
    std::string state_;
    float time_ = 0.f;
    const nlohmann::ordered_json* state_desc_ = nullptr;
};

}  // namespace ougon
