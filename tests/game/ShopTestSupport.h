#pragma once
// What the shop, field and mission tests share: the dump of the running game by node path, the
// shop rows as the player sees them, and players prepared with levels and gold.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/GameTestSupport.h"

#include "core/Common.h"
#include "core/Enums.h"
#include "data/Mst.h"
#include "data/UserData.h"

namespace ougon::test {

class ShopGameTest : public GameTest {
protected:
    static inline const std::string kShop = onCanvas(Const::CANVAS_MENULIST_PATH);
    static inline const std::string kMissions = onCanvas(Const::CANVAS_MISSIONLIST_PATH);

    // Every node of the runner's dump, by full path.
    std::map<std::string, nlohmann::ordered_json> dumpByPath() const {
        std::map<std::string, nlohmann::ordered_json> out;
        const nlohmann::ordered_json dumped = runner->dump();
        for (const auto& n : dumped["nodes"]) out[n["path"].get<std::string>()] = n;
        return out;
    }

    static std::string kindName(FACILITY_TYPE type) { return Common::convertCamel(name(type)); }
    static std::string rowName(FACILITY_TYPE type, int no) { return kindName(type).substr(0, 1) + std::to_string(no); }
    static std::string rowPath(FACILITY_TYPE type, int no) {
        return kShop + "/ScrollView/" + kindName(type) + "Content/" + rowName(type, no);
    }

    // A shop row: its texts and buttons as the dump shows them, and which of its parts are shown
    // (whether or not the shop or the row's tab is open).
    struct RowView {
        bool shown = false;
        std::string name, desc, text, gold, gold10;
        bool button_shown = false, button_on = false;
        bool button10_shown = false, button10_on = false;
    };
    RowView row(FACILITY_TYPE type, int no) const {
        const auto nodes = dumpByPath();
        const std::string p = rowPath(type, no);
        auto at = [&](const std::string& child) -> const nlohmann::ordered_json& {
            auto it = nodes.find(p + child);
            if (it == nodes.end()) throw std::runtime_error("no node " + p + child);
            return it->second;
        };
        auto own = [&](const std::string& child) { return node(p + child).activeSelf(); };
        RowView v;
        v.shown = own("");
        v.name = at("/NameBg/Name")["text"];
        v.desc = at("/Desc")["text"];
        v.text = at("/Button/Text")["text"];
        v.gold = at("/Button/Gold")["text"];
        v.gold10 = at("/Button10/Gold")["text"];
        v.button_shown = own("/Button");
        v.button_on = at("/Button")["interactable"];
        v.button10_shown = own("/Button10");
        v.button10_on = at("/Button10")["interactable"];
        return v;
    }

    static void setLevel(FACILITY_TYPE type, int no, int lv) { UserData::facility_data.at(type).at(no).lv = lv; }
    static int level(FACILITY_TYPE type, int no) { return UserData::facility_data.at(type).at(no).lv; }
    static BigInt gold(const char* decimal) { return *BigInt::parse(decimal); }
    // The x1 price of a facility at level lv, internal units.
    static BigInt price(FACILITY_TYPE type, int no, int lv) {
        return Common::calcFacilityPrice(Mst::facility_mst.at(type).at(no).price, lv);
    }
    // Gold in internal units as the game writes it.
    static std::string readable(const BigInt& internal) { return Common::getReadableString(internal / 100); }

    // A returning player with `edit` applied, in play past the title.
    void playWith(const std::function<void()>& edit) {
        prepareSave(edit);
        startPlaying();
    }
    void openList(const char* menu_button) {
        run(std::string("click MenuButton/") + menu_button + "\nwait 0.8\n");
        ASSERT_EQ(GameData::scene, SCENE::MENU);
    }
    void openShop() { openList("Menu1"); }
    void openMissions() { openList("Menu2"); }
    void closeList(const char* list) {
        run(std::string("click ") + list + "/TabButton/MenuClose\nwait 0.8\n");
        ASSERT_EQ(GameData::scene, SCENE::GAME);
    }

    // The shipped assets with some master tables replaced by `tables` (file name -> text).
    static std::string assetsWithMasters(const TempDir& where, const std::map<std::string, std::string>& tables) {
        const std::filesystem::path source = OUGON_ASSETS_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            if (entry.path().filename() != "Msts")
                std::filesystem::create_directory_symlink(entry.path(), where.path() / entry.path().filename());
        }
        std::filesystem::copy(source / "Msts", where.path() / "Msts");
        for (const auto& [file, text] : tables) std::ofstream(where.path() / "Msts" / file, std::ios::trunc) << text;
        return where.str();
    }
};

}  // namespace ougon::test
