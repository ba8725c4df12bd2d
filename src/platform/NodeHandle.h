#pragma once
// A node that can go away between frames, held with its token.

#include <memory>

namespace ougon {

class Node;

class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(Node* n);
    // The node, or nullptr once it is deleted or marked by destroy() (or when none is held).
    Node* get() const;

private:
    Node* node_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace ougon
