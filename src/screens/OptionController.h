#pragma once
// The options screen: music and effect volume sliders, links to the product's web pages, the close
// button, the save file's way out and in where the platform offers one, whether the save is kept for
// good where the platform says (a browser's persistent storage), and in development mode the
// game-speed and save-delete buttons. The sliders, the links, the save file's buttons and the
// development buttons are bound in the scene file and arrive here through invoke().

#include <optional>
#include <string>
#include <string_view>

#include "platform/Controller.h"
#include "platform/SingleInstance.h"
#include "text/Texts.h"

namespace ougon {

class Node;
struct ScrollView;
struct Slider;

class OptionController : public Controller, public SingleInstance<OptionController> {
public:
    void init();

    void changeBgmVolume();
    // Also plays the SE0 sample at the new volume.
    void changeSeVolume();
    // Link button `b_no`: 1 support, 2 agreement, 3 credits (the page shipped with the game, else
    // the site's), any other number the site itself.
    void openUrl(int b_no);
    // Game speed x10, back to 1 past 10000.
    void debugGoldMulti();
    // Empties the save store and starts the app over from the logo scene.
    void debugSaveDelete();
    // Shows the game in `language` at once; the next save keeps the choice.
    void changeLanguage(Language language);
    // The chosen language's button full colour, the other dimmed.
    void onLanguageChanged() override;
    // The line on whether the save is kept for good follows what the platform says, once it has.
    void onFrame() override;

    // The page address of link button `b_no`.
    static std::string pageUrl(int b_no);

    bool invoke(std::string_view method, std::optional<int> arg) override;

private:
    void showSaveKept();

    ScrollView* _scroll_rect = nullptr;
    Node* _save_kept = nullptr;
    std::optional<bool> _shown_kept;
    Slider* _bgm_volume = nullptr;
    Slider* _se_volume = nullptr;
};

}  // namespace ougon
