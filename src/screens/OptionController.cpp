/*
 * Fills the options screen from the stored settings and carries out its buttons' actions. Controls
 * bound in the scene file come in by method name through invoke(), while the close button gets its
 * listener in init(). The volume handlers read the value from the slider itself, so invoke()
 * passes them no argument. The language colours and the line about the kept save are redrawn when
 * the language changes, and that line also when the platform's answer changes.
 */
#include "screens/OptionController.h"

#include "BuildSettings.h"
#include "core/Const.h"
#include "core/Enums.h"
#include "core/GameData.h"
#include "data/SaveData.h"
#include "data/UserData.h"
#include "platform/CreditsPage.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "screens/CanvasController.h"
#include "services/BgmManager.h"
#include "services/SeManager.h"

namespace ougon {

namespace {
constexpr int kGameSpeedStep = 10;
constexpr int kGameSpeedMax = 10000;
// The language buttons, in the order of their scene-file argument.
constexpr std::pair<Language, const char*> kLanguageButtons[] = {{Language::Japanese, "Japanese"},
                                                                 {Language::English, "English"}};
constexpr Color kLanguageIdle{0.72f, 0.72f, 0.72f, 1.f};
}  // namespace

void OptionController::init() {
    Node& scroll_view = childAt(node(), "ScrollView");
    // Also serves as the sign that init() has run: onLanguageChanged() returns early while it is
    // null.
    _scroll_rect = &need(scroll_view.scroll, scroll_view, "scroll view");

    Node& version = childAt(node(), "Version");
    need(version.label, version, "label").text = std::string("ver. ") + build::VERSION;

    Node& close = childAt(node(), "TabButton/MenuClose");
    need(close.button, close, "button").addListener([] {
        CanvasController::instance->closeMenuList(MENU_TYPE::OPTION);
    });

    // The stored volumes are shown without running the handlers: opening the game plays no sample.
    Node& bgm = childAt(scroll_view, "OptionContent/BgmVolume/Volume");
    _bgm_volume = &need(bgm.slider, bgm, "slider");
    _bgm_volume->setValueWithoutNotify(UserData::bgm_volume);
    Node& se = childAt(scroll_view, "OptionContent/SeVolume/Volume");
    _se_volume = &need(se.slider, se, "slider");
    _se_volume->setValueWithoutNotify(UserData::se_volume);

    // The save file's way out and in, where the platform offers one (a web page).
    const bool save_files = static_cast<bool>(System::saveFileHooks().save_to_file);
    childAt(scroll_view, "OptionContent/SaveExport").setActive(save_files);
    childAt(scroll_view, "OptionContent/SaveImport").setActive(save_files);
    _save_kept = &childAt(scroll_view, "OptionContent/SaveKept");
    showSaveKept();
    // Nothing here switches these buttons off; outside development mode they keep the state the
    // scene gave them.
    if (Const::DEBUG) {
        childAt(scroll_view, "OptionContent/Button0-1").setActive(true);
        childAt(scroll_view, "OptionContent/Button0-2").setActive(true);
    }
    // Gives the language buttons their first colours, which needs the scroll view found above.
    onLanguageChanged();
}

void OptionController::changeLanguage(Language language) {
    SeManager::instance->playSe(SE::SE7);
    // Keeps the choice in the user data, while the next line switches the display. The buttons'
    // colours follow Texts::language(), not this field.
    UserData::language = language;
    SceneManager::instance().changeLanguage(language);
}

void OptionController::onLanguageChanged() {
    if (!_scroll_rect) return;
    Node& row = childAt(*_scroll_rect->owner, "OptionContent/Language");
    for (const auto& [language, name] : kLanguageButtons) {
        Node& button = childAt(row, name);
        need(button.image, button, "image").color = language == Texts::language() ? Color::white() : kLanguageIdle;
    }
    showSaveKept();
}

void OptionController::onFrame() {
    // Compares optionals, so the change from no answer to either answer counts as well as a change
    // between the two.
    if (System::dataKeptForGood() != _shown_kept) showSaveKept();
}

void OptionController::showSaveKept() {
    // Stored before the null check, so that onFrame() doesn't call again on each frame while the
    // line's node is unknown. init() calls this once more after finding the node.
    _shown_kept = System::dataKeptForGood();
    if (!_save_kept) return;
    // No answer from the platform hides the line; true and false each have a text of their own.
    _save_kept->setActive(_shown_kept.has_value());
    if (!_shown_kept) return;
    Node& text = childAt(*_save_kept, "Text");
    need(text.label, text, "label").text = Texts::get(*_shown_kept ? TextId::OptionSaveKept : TextId::OptionSaveMayBeCleared);
}

void OptionController::changeBgmVolume() {
    // The slider is null until init() has found it, and a change reported before then is ignored.
    if (_bgm_volume) BgmManager::instance->updateVolume(_bgm_volume->value);
}

void OptionController::changeSeVolume() {
    if (_se_volume) SeManager::instance->updateVolume(_se_volume->value);
}

std::string OptionController::pageUrl(int b_no) {
    // The page name is appended with nothing in between, so the base address has to bring its own
    // separator. A number without a case returns the base alone.
    std::string url(Const::OPTION_URL);
    switch (b_no) {
        case 1: url += "support.html"; break;
        case 2: url += "agreement.html"; break;
        case 3: {
            // The credits shipped with the game, which read offline; the site's page without them.
            const std::string shipped = creditsPageUrl();
            // This is a complete address and replaces the base instead of extending it.
            if (!shipped.empty()) return shipped;
            url += "credit.html";
            break;
        }
        default: break;
    }
    return url;
}

void OptionController::openUrl(int b_no) {
    SeManager::instance->playSe(SE::SE7);
    System::openUrl(pageUrl(b_no));
}

void OptionController::debugGoldMulti() {
    // From 1, the presses give 10, 100, 1000 and 10000; the fifth reaches 100000, which is over
    // the limit, and so returns to 1.
    GameData::game_speed *= kGameSpeedStep;
    if (GameData::game_speed > kGameSpeedMax) GameData::game_speed = 1;
}

void OptionController::debugSaveDelete() {
    SaveData::Clear();
    // The scene changes at the end of this frame; until then the game step must not tick, or a
    // save falling due in this frame would write the old record back into the emptied store.
    GameData::scene = SCENE::LOGO;
    SceneManager::instance().loadScene("LogoScene");
}

// Returns true once the name is recognised, and false for an unknown name or a language number out
// of range. A missing argument counts as 0, which opens the site itself for openUrl and picks the
// first entry, Japanese, for changeLanguage. These names are matched as text, so renaming one
// means changing the scene file too.
bool OptionController::invoke(std::string_view method, std::optional<int> arg) {
    if (method == "changeBgmVolume") {
        changeBgmVolume();
    } else if (method == "changeSeVolume") {
        changeSeVolume();
    } else if (method == "openUrl") {
        openUrl(arg.value_or(0));
    } else if (method == "saveToFile" || method == "loadFromFile") {
        const System::SaveFileHooks& hooks = System::saveFileHooks();
        const auto& hook = method == "saveToFile" ? hooks.save_to_file : hooks.load_from_file;
        SeManager::instance->playSe(SE::SE7);
        // On a platform without the hook the tap plays its sound and still counts as handled.
        if (hook) hook();
    } else if (method == "changeLanguage") {
        const int no = arg.value_or(0);
        // Checked before the number is used as an index: with two buttons, 0 and 1 pass and 2 is
        // refused.
        if (no < 0 || no >= int(std::size(kLanguageButtons))) return false;
        changeLanguage(kLanguageButtons[no].first);
    } else if (method == "debugGoldMulti") {
        debugGoldMulti();
    } else if (method == "debugSaveDelete") {
        debugSaveDelete();
    } else {
        return false;
    }
    return true;
}

}  // namespace ougon
