#pragma once
// The mission list: one row per mission with its title, progress and reward, and a button that
// pays the reward once the mission is achieved. Received rows move to the bottom with their
// "Finish" mark. The rows are refreshed when the list is shown and after a reward, not every frame.

#include <cstdint>

#include "core/OrderedMap.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class Node;
struct Button;
struct Label;

// The handles of one mission row.
struct MissionNodeData {
    Node* node = nullptr;
    Label* title = nullptr;        // "TitleBg/Title"
    Button* button = nullptr;      // "Button"
    Node* button_obj = nullptr;
    Label* button_text = nullptr;  // "Button/Text"
    Node* finish_image = nullptr;  // "Finish": only ever shown
};

class MissionController : public Controller, public SingleInstance<MissionController> {
public:
    // Builds one row per mission in master order and binds the buttons; once per game scene.
    void init();
    // Refreshes every row from the mission progress.
    void updateNode();
    // Pays the reward of mission `no` once it is achieved.
    void receiveReward(int no);

    // A frame of this controller after frames without one: the list has just been shown.
    void onFrame() override;

    const MissionNodeData& nodeData(int no) const { return _node_list.at(no); }

private:
    Node* _content = nullptr;
    OrderedMap<int, MissionNodeData> _node_list;
    uint64_t _last_frame = 0;
};

}  // namespace ougon
