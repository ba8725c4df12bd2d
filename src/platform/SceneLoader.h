#pragma once
// Scenes and templates loaded from JSON (format in docs/scenes.md).

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace ougon {

// Builds nodes from JSON; creates the named controllers through the registry.
class SceneLoader {
public:
    // Whole scene from "Scenes/<name>"; throws ResourceError with the path and the reason.
    static std::unique_ptr<Scene> load(std::string_view name);
    // A scene from its JSON; `source` names it in errors.
    static std::unique_ptr<Scene> fromJson(std::string name, const nlohmann::ordered_json& desc,
                                           std::string_view source);
    // One node (with children) from a JSON node description. `parent_is_ui`: the node will sit
    // under a UI node (so it is a UI node too).
    static std::unique_ptr<Node> build(const nlohmann::ordered_json& desc, std::string_view source,
                                       bool parent_is_ui = false);
    // A template instance from "Prefabs/...".
    static std::unique_ptr<Node> buildPrefab(std::string_view prefab_path, bool parent_is_ui);
};

}  // namespace ougon
