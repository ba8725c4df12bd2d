/*
 * Pairs a node pointer with its token and tests the token first, so a deleted node is never read.
 */
#include "platform/NodeHandle.h"

#include "platform/Node.h"

namespace ougon {

NodeHandle::NodeHandle(Node* n) : node_(n), alive_(n ? n->aliveToken() : std::weak_ptr<void>{}) {}

Node* NodeHandle::get() const { return node_ && !alive_.expired() && !node_->destroyed() ? node_ : nullptr; }

}  // namespace ougon
