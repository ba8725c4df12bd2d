#pragma once
// Finding the objects and components a controller works on. A scene that lacks one is broken; the
// error names the node and what is missing, so that the scene file can be fixed.

#include <string>
#include <string_view>

#include "platform/Node.h"
#include "platform/Resources.h"

namespace ougon {

// The node at child path `path` below `from`.
inline Node& childAt(const Node& from, std::string_view path) {
    Node* n = from.find(path);
    if (!n) throw ResourceError(from.path() + ": missing child \"" + std::string(path) + "\"");
    return *n;
}

// A component of `n` that the scene must give it, e.g. need(n.label, n, "label").
template <class Part>
auto& need(Part& part, const Node& n, std::string_view kind) {
    if (!part) throw ResourceError(n.path() + ": needs a " + std::string(kind));
    return *part;
}

// The label of the node at child path `path` below `from`.
inline Label& labelAt(const Node& from, std::string_view path) {
    Node& n = childAt(from, path);
    return need(n.label, n, "label");
}

}  // namespace ougon
