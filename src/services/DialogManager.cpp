/*
 * Runs the modal dialogs as a small state machine over GameData. init looks up each panel once and
 * wires its NO button; openDialog remembers the covered scene, enters DIALOG and binds YES for
 * that opening. closeDialog hides the panel, then either leaves the state to a playing video or
 * restores the scene through returnToGame. Movements that end meanwhile go through finishMove,
 * which edits the remembered scene.
 */
#include "services/DialogManager.h"

#include "core/Common.h"
#include "core/GameData.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "services/Ad.h"
#include "services/SeManager.h"

namespace ougon {

namespace {
bool offersVideo(DIALOG_TYPE d_type) { return d_type == DIALOG_TYPE::RETURN || d_type == DIALOG_TYPE::TREASURE; }
}  // namespace

void DialogManager::init() {
    _dialog_panel_image = &need(node().image, node(), "image");
    for (DIALOG_TYPE type : values<DIALOG_TYPE>()) {
        if (type == DIALOG_TYPE::NONE) continue;
        Node& dialog = childAt(node(), "Dialog" + Common::convertCamel(name(type)));
        Node& message = childAt(dialog, "Message");
        Node& no = childAt(dialog, "ButtonNo");
        need(no.button, no, "button").addListener([this, type] { closeDialog(type, BUTTON_TYPE::NO); });
        DialogData data{&dialog, &need(message.label, message, "label")};
        if (offersVideo(type)) {
            Node& yes = childAt(dialog, "ButtonYes");
            data.yes = &need(yes.button, yes, "button");
        }
        _dialog[type] = data;
    }
}

void DialogManager::openDialog(DIALOG_TYPE d_type, const std::string& message, AdCallback ad_callback) {
    // A result dialog after a video follows its offer in DIALOG and covers what the offer covered.
    if (GameData::scene != SCENE::DIALOG) _scene_behind = GameData::scene;
    GameData::scene = SCENE::DIALOG;
    GameData::dialog_type = d_type;
    const DialogData& data = _dialog.at(d_type);
    data.message->text = message;
    // The listener of the previous opening holds that opening's callback; if it stayed, one YES
    // press would close and ask for a video twice.
    if (data.yes) {
        data.yes->removeAllListeners();
        data.yes->addListener([this, d_type, callback = std::move(ad_callback)] {
            closeDialog(d_type, BUTTON_TYPE::YES, callback);
        });
    }
    _dialog_panel_image->enabled = true;
    data.dialog->setActive(true);
    SeManager::instance->playSe(SE::SE8);
}

void DialogManager::closeDialog(DIALOG_TYPE d_type, BUTTON_TYPE b_type, AdCallback ad_callback) {
    _dialog_panel_image->enabled = false;
    // A type without a panel, such as NONE, is skipped here, so closing it still removes the
    // backdrop and restores the state.
    if (auto found = _dialog.find(d_type); found != _dialog.end()) found->second.dialog->setActive(false);
    if (b_type == BUTTON_TYPE::YES) {
        SeManager::instance->playSe(SE::SE9);
        // The video's result opens the next dialog; until then the game stays in DIALOG.
        if (Ad::playAd(std::move(ad_callback))) return;
    } else {
        SeManager::instance->playSe(SE::SE10);
    }
    // Reached by NO and also by YES when no video could start; without it that YES would leave the
    // game in DIALOG with no panel to close.
    returnToGame();
}

void DialogManager::returnToGame() {
    GameData::scene = SCENE::GAME;
    if (instance) {
        GameData::scene = instance->_scene_behind;
        // Used up: a later close with no dialog of its own goes back to play, not to a list long gone.
        instance->_scene_behind = SCENE::GAME;
    }
    GameData::dialog_type = DIALOG_TYPE::NONE;
}

bool DialogManager::finishMove(SCENE from, SCENE to) {
    if (GameData::scene == from) {
        GameData::scene = to;
        return true;
    }
    // With a dialog open over a movement from A to B, the remembered A becomes B, and returnToGame
    // then lands in B, not in a movement already over.
    if (GameData::scene == SCENE::DIALOG && instance && instance->_scene_behind == from) {
        instance->_scene_behind = to;
        return true;
    }
    return false;
}

}  // namespace ougon
