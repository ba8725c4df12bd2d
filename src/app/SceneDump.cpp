/*
 * Walks the node trees of the active scene and the overlay and writes their state, with the game's
 * own state, as JSON. allNamedNodes() builds the paths both for the dump and for the script
 * commands that look up nodes, so a path copied from a dump can be used in a click. The node
 * pointers are borrowed from the trees and hold only as long as the nodes live.
 */
#include "app/SceneDump.h"

#include <cmath>

#include "core/Enums.h"
#include "core/GameData.h"
#include "data/UserData.h"
#include "platform/Audio.h"
#include "platform/EventSystem.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace ougon {
namespace {

// Rounds to the nearest multiple of `unit`, so small float differences do not show up in the dump:
// 12.3449 with unit 0.01 gives about 12.34.
double rounded(float v, double unit) { return std::round(double(v) / unit) * unit; }

// Adds a node before its children, which gives the depth-first order. The starting node is not
// listed itself; its name shows only if the caller passes it as the prefix.
void walk(Node& n, const std::string& prefix, std::vector<NamedNode>& out) {
    for (auto& c : n.children()) {
        const std::string path = prefix.empty() ? c->name : prefix + "/" + c->name;
        out.push_back({path, c.get()});
        walk(*c, path, out);
    }
}

}  // namespace

std::vector<NamedNode> allNamedNodes() {
    std::vector<NamedNode> out;
    SceneManager& sm = SceneManager::instance();
    // Without an active scene only the overlay's nodes are listed.
    if (Scene* s = sm.active()) walk(s->root(), "", out);
    walk(sm.overlay(), "Overlay", out);
    return out;
}

nlohmann::ordered_json dumpGame(Vec2 origin) {
    nlohmann::ordered_json j;
    j["scene"] = std::string(name(GameData::scene));
    j["menu"] = std::string(name(GameData::menu_type));
    j["dialog"] = std::string(name(GameData::dialog_type));
    j["tap_count"] = UserData::tap_count;
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const PlayedSound& p : Audio::takePlayed())
        sounds.push_back({{"name", p.name}, {"volume", rounded(p.volume, 1e-4)}});
    j["sounds"] = std::move(sounds);
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (const NamedNode& nn : allNamedNodes()) {
        const Node& n = *nn.node;
        nlohmann::ordered_json e;
        e["path"] = nn.path;
        e["active"] = n.activeInHierarchy();
        e["alpha"] = rounded(n.effectiveAlpha(), 1e-4);
        const Rect r = EventSystem::screenRect(n);
        // The origin shifts the position only; width and height stay as they are.
        e["rect"] = {rounded(r.x + origin.x, 0.01), rounded(r.y + origin.y, 0.01), rounded(r.w, 0.01), rounded(r.h, 0.01)};
        if (n.label) e["text"] = n.label->text;
        if (n.button) e["interactable"] = n.button->interactable;
        // An image without a valid sprite gets no "image" entry, whereas a world sprite's path is
        // written without that check.
        if (n.image && n.image->sprite.valid()) e["image"] = n.image->sprite.path;
        if (n.sprite) {
            e["sprite"] = n.sprite->sprite.path;
            e["order"] = n.sprite->order;
        }
        nodes.push_back(std::move(e));
    }
    j["nodes"] = std::move(nodes);
    return j;
}

}  // namespace ougon
