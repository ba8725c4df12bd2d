/*
 * Compares the scroll offset with its maximum on each frame and switches the node's own image
 * accordingly.
 */
#include "screens/ScrollHintController.h"

#include "platform/Node.h"
#include "platform/NodeLookup.h"

namespace ougon {

void ScrollHintController::onStart() {
    Node* list = node().parent();
    if (!list) throw ResourceError(node().path() + ": needs a list as its parent");
    Node& view = childAt(*list, "ScrollView");
    _scroll = &need(view.scroll, view, "scroll view");
    need(node().image, node(), "image");
    // Sets the image at once, so it does not wait for the first onFrame().
    onFrame();
}

void ScrollHintController::onFrame() {
    node().image->enabled = _scroll->maxOffset() - _scroll->scroll_offset > END_SLACK;
}

}  // namespace ougon
