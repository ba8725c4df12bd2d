#pragma once
// The headless runner's view of the game for tests: the game state and every node of the active
// scene and of the engine overlay, as JSON.
//
//   {"scene": "GAME", "menu": "NONE", "dialog": "NONE", "tap_count": 12, "sounds": [...], "nodes": [
//     {"path": "Canvas/SafeArea/MenuPanel/Gold/Gold", "active": true, "alpha": 1.0,
//      "rect": [x, y, w, h], "text": "…", "interactable": true, "image": "Sprites/UI/Coin",
//      "sprite": "Sprites/Treasure", "order": 6000}, ...]}
//
// Nodes come depth-first in sibling order, the overlay's under "Overlay/". "active" and "alpha" are
// the effective visibility and opacity; "rect" the screen rectangle in pixels (top left, y down).
// "text" (as set, tags included), "interactable", "image" (a UI picture) and "sprite" with "order"
// (a world sprite) appear only on nodes with a label, a button, an image or a world sprite.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Math.h"

namespace ougon {

class Node;

// `origin`: where the game's viewport lies in the window (a letterbox), added to every rect so
// that the rects are the window's pixels (in a web page: the canvas's, CSS pixels times the
// device pixel ratio).
nlohmann::ordered_json dumpGame(Vec2 origin = {});

// A node of the active scene or the overlay with its path as the dump writes it.
struct NamedNode {
    std::string path;
    Node* node;
};
// Every node of the active scene, then of the overlay, depth-first in sibling order.
std::vector<NamedNode> allNamedNodes();

}  // namespace ougon
