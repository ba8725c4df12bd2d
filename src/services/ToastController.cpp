/*
 * Shows a message by running a fade in, a wait and a fade out as one tween sequence on the node's
 * group.
 */
#include "services/ToastController.h"

#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Tween.h"

namespace ougon {

void ToastController::onCreated() {
    need(node().group, node(), "group").alpha = 0.f;
    Node& text = childAt(node(), "Text");
    _text = &need(text.label, text, "label");
}

void ToastController::show(const std::string& text) {
    // Otherwise the earlier sequence would run on and fade the new text out too soon.
    if (_tween) _tween->kill();
    _text->text = text;
    _tween = tween::sequence()
                 ->append(tween::fade(&node(), 1.f, FADE_SECONDS))
                 ->appendInterval(SHOW_SECONDS)
                 ->append(tween::fade(&node(), 0.f, FADE_SECONDS))
                 ->setLink(&node());
}

}  // namespace ougon
