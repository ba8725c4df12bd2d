#pragma once
// The shop list: one tab each for people, animals and bases. The rows and purchases arrive with the
// shop; for now the tabs switch and the close button closes the list.

#include "core/Enums.h"
#include "platform/Controller.h"

namespace ougon {

class Node;
struct ScrollView;

class ContentController : public Controller {
public:
    static inline ContentController* instance = nullptr;
    ContentController() { instance = this; }
    ~ContentController() override;

    void init();
    // Every frame past the title: enables the buy buttons the gold allows.
    void updateNodeButton();
    void changeNodeList(TAB_TYPE type);

private:
    Node* content(TAB_TYPE type) const;

    ScrollView* _scroll_rect = nullptr;
};

}  // namespace ougon
