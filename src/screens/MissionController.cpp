/*
 * Builds the mission rows once and afterwards derives their look from the mission records. The
 * rows are kept by mission number, which also finds the master entry and the player's record, so
 * each mission needs all three. A claim pays the gold, marks the record, lets
 * UserData::updateMission() run and then redraws through updateNode(). onFrame() redraws when the
 * list comes back into view.
 */
#include "screens/MissionController.h"

#include <string>

#include "core/Common.h"
#include "core/Const.h"
#include "core/Enums.h"
#include "data/Mst.h"
#include "data/UserData.h"
#include "platform/FrameTime.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/SceneManager.h"
#include "screens/CanvasController.h"
#include "services/SeManager.h"
#include "text/Texts.h"

namespace ougon {

namespace {
// What a mission counts, as the list shows its progress.
int progress(const MissionMstData& mst) {
    // The type picks the counter. Types 3 to 5 read the level of the facility whose key is
    // mst.term, and a type without a case shows 0.
    switch (mst.type) {
        case 1: return UserData::tap_count;
        case 2: return UserData::treasure_count;
        case 3: return UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(mst.term).lv;
        case 4: return UserData::facility_data.at(FACILITY_TYPE::ANIMAL).at(mst.term).lv;
        case 5: return UserData::facility_data.at(FACILITY_TYPE::BASE).at(mst.term).lv;
        default: return 0;
    }
}
}  // namespace

void MissionController::init() {
    const std::string prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "MissionNode";
    _content = &childAt(node(), "ScrollView/MissionContent");

    _node_list.clear();
    for (const auto& [no, mst] : Mst::mission_mst) {
        Node* row = SceneManager::instance().instantiate(prefab, _content, false);
        row->name = "Mission" + std::to_string(no);  // tells the rows apart in dumps and scripts
        MissionNodeData d;
        d.node = row;
        d.title = &labelAt(*row, "TitleBg/Title");
        d.button_obj = &childAt(*row, "Button");
        d.button = &need(d.button_obj->button, *d.button_obj, "button");
        d.button_text = &labelAt(*d.button_obj, "Text");
        d.finish_image = &childAt(*row, "Finish");
        // `no` is a structured binding, which a lambda can't capture before C++20, so the number
        // goes into a plain int first.
        const int mission_no = no;
        d.button->addListener([this, mission_no] { receiveReward(mission_no); });
        _node_list.insert_or_assign(no, d);
    }
    updateNode();

    Node& close = childAt(node(), "TabButton/MenuClose");
    need(close.button, close, "button").addListener([] {
        CanvasController::instance->closeMenuList(MENU_TYPE::MISSION);
    });
}

void MissionController::onFrame() {
    // The engine runs this only while the list is shown, so a gap in the frames means the list
    // was hidden and has just been shown again.
    const uint64_t frame = Time::frameCount();
    // With 120 as the last frame seen and 300 as the current one, 300 differs from 121 and the
    // rows are refreshed; at frame 301 the numbers follow on and nothing is done. The frame has to
    // be stored on each run for this to work.
    if (frame != _last_frame + 1) updateNode();
    _last_frame = frame;
}

void MissionController::updateNode() {
    for (auto& [no, row] : _node_list) {
        const MissionMstData& mst = Mst::mission_mst.at(no);
        const MissionData& data = UserData::mission_data.at(no);
        // A mission not yet on display keeps its row, switched off; the end of the loop switches
        // it on once the flag is set.
        if (!data.display_flag) {
            row.node->setActive(false);
            continue;
        }

        // An achieved mission shows its target instead of the live counter: 130 taps towards 100
        // read as 100 of 100.
        const int count = data.achieve_flag ? mst.num : progress(mst);
        row.title->text =
            Texts::format(TextId::MissionProgress, {mst.titleIn(Texts::language()), std::to_string(count), std::to_string(mst.num)}) + "\n" +
            Texts::format(TextId::MissionReward, {Common::getReadableString(mst.gold / Const::CALC_GOLD_COEFFICIENT)});

        Image& button_image = need(row.button_obj->image, *row.button_obj, "image");
        // Tested before achieve_flag, because a received mission is an achieved one as well and
        // would otherwise offer its reward again.
        if (data.reward_flag) {
            button_image.color = Color::grey();
            row.button_text->text = Texts::get(TextId::MissionReceived);
            row.button->interactable = false;
        } else if (!data.achieve_flag) {
            button_image.color = Color::grey();
            row.button_text->text = Texts::get(TextId::MissionNotAchieved);
            row.button->interactable = false;
        } else {
            button_image.color = Color::white();
            row.button_text->text = "<color=#ffd700>" + Texts::get(TextId::MissionClaim) + "</color>";
            row.button->interactable = true;
        }

        if (data.reward_flag) {
            // The offset is added to the mission number, so received rows keep their order by
            // number among themselves.
            const int received_index = no + Const::MISSION_RECEIVE_SIBLING_INDEX;
            if (row.node->siblingIndex() != received_index) {
                row.node->setSiblingIndex(received_index);
                row.finish_image->setActive(true);
            }
        }
        row.node->setActive(true);
    }
}

void MissionController::receiveReward(int no) {
    MissionData& data = UserData::mission_data.at(no);
    if (!data.achieve_flag) return;
    SeManager::instance->playSe(SE::SE6);
    // Added in the unit in which gold is stored; the row shows the same amount divided by
    // CALC_GOLD_COEFFICIENT.
    UserData::gold += Mst::mission_mst.at(no).gold;
    data.reward_flag = true;
    // Runs before the redraw, so that changes it makes to the records show in the same refresh.
    UserData::updateMission();
    updateNode();
}

}  // namespace ougon
