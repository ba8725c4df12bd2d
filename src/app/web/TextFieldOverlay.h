#pragma once
// The game's text fields in a web page: an HTML input laid over each field that is shown, so a
// tap on it opens the phone's own keyboard (and paste, and the password manager's restraint) as
// on any page. What is typed goes to the field; the game's changes (a field emptied) go back to
// the input. The game's focus and the input's follow each other.

#include "base/Math.h"

namespace ougon::web {

// Once, when the game has started: the focus hook and the clipboard.
void startTextFieldOverlay();
// After every frame: the inputs follow the shown fields (placed over them in the canvas; `origin`
// is the game viewport's place in the canvas, pixels). Nothing is sent to the page while nothing
// changed.
void syncTextFieldOverlay(Vec2 origin);

}  // namespace ougon::web
