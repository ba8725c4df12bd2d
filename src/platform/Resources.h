#pragma once
// Resources by path under the assets directory: "Prefabs/Tap" (assets/Prefabs/Tap.json),
// "Sprites/Shop/Human/H1" (.svg or .png), "Msts/Human" (.tsv), "Sounds/SE1" (.ogg or .wav),
// "Scenes/GameScene" (.json), "Anims/Facility" (.json).

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Node.h"

namespace ougon {

struct ResourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    static void setRoot(std::string assets_dir);
    static const std::string& root();
    // Whole text of a text resource; ResourceError naming the path when missing.
    static std::string text(std::string_view path);
    // Parsed JSON of a template, scene or animation file (cached).
    static const nlohmann::ordered_json& json(std::string_view path);
    // Drops the parsed JSON of `path` (references to it die): for a document read once into
    // something smaller. The next json() parses the file again; the generation stays.
    static void forget(std::string_view path);
    // A picture and its intrinsic size (from the SVG's width/height or viewBox, or the PNG).
    static SpriteRef sprite(std::string_view path);
    // Every picture directly inside folder `path`, sorted by file name.
    static std::vector<SpriteRef> sprites(std::string_view path);
    // File system path of a resource with one of the given extensions; empty when none exists.
    static std::string file(std::string_view path, std::initializer_list<const char*> extensions);
    static void clearCache();
    // Changes whenever the files may have changed (a new root, a cleared cache): what is built
    // from resources and kept is built again then.
    static unsigned generation();
};

}  // namespace ougon
