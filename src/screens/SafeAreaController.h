#pragma once
// Keeps a panel inside the part of the screen that the device declares safe, and refits it whenever
// that area changes.

#include "base/Math.h"
#include "platform/Controller.h"

namespace ougon {

class Node;

class SafeAreaController : public Controller {
public:
    void onStart() override;
    void onFrame() override;
    // `area`: the safe area in screen pixels, origin at the bottom left.
    void applySafeArea(Rect area);

    Node* rect_transform = nullptr;
    Rect last_safe_area;
};

}  // namespace ougon
