#pragma once
// The hint at the foot of a list that more of it lies below: shown while its sibling scroll view
// ("ScrollView") can still scroll down.

#include "platform/Controller.h"

namespace ougon {

struct ScrollView;

class ScrollHintController : public Controller {
public:
    // Less than this many canvas units left to scroll counts as the end.
    static constexpr float END_SLACK = 2.f;

    void onStart() override;
    void onFrame() override;

private:
    ScrollView* _scroll = nullptr;
};

}  // namespace ougon
