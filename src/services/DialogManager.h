#pragma once
// The modal dialogs: a plain message, the return-to-game reward and the treasure chest. The last two
// offer a rewarded video through their YES button. While one is open (or its video plays) the game
// state is DIALOG, and the backdrop on the manager's own object covers the game behind it.

#include <map>
#include <string>

#include "core/Enums.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"
#include "services/Ad.h"

namespace ougon {

class Node;
struct Button;
struct Image;
struct Label;

class DialogManager : public Controller, public SingleInstance<DialogManager> {
public:
    void init();
    // Shows the dialog of `d_type` with `message` (colour tags allowed). For RETURN and TREASURE,
    // YES plays a video whose result goes to `ad_callback` (bound for this opening only).
    void openDialog(DIALOG_TYPE d_type, const std::string& message = "", AdCallback ad_callback = {});
    // Hides the dialog; YES starts the video and keeps the DIALOG state while it plays, otherwise
    // the game goes back to play.
    void closeDialog(DIALOG_TYPE d_type, BUTTON_TYPE b_type, AdCallback ad_callback = {});
    // Back to what the dialog covered (play, or a list that is open or still moving), for a
    // closing dialog and for a video result that has nothing to show.
    static void returnToGame();
    // Ends a movement that began in `from` (a list sliding, the title leaving, the feed panel
    // fading) in `to`. A dialog that opened meanwhile keeps its state; the game lands in `to`
    // when it closes. Nothing happens when the state has left `from` otherwise. True when the
    // movement's end counts (at once or after the dialog).
    static bool finishMove(SCENE from, SCENE to);

private:
    struct DialogData {
        Node* dialog = nullptr;
        Label* message = nullptr;
        Button* yes = nullptr;  // RETURN and TREASURE only
    };

    Image* _dialog_panel_image = nullptr;
    std::map<DIALOG_TYPE, DialogData> _dialog;
    // The state the open dialog covers, where closing it leads back to.
    SCENE _scene_behind = SCENE::GAME;
};

}  // namespace ougon
