// The shop through the running game: the unlock chain row by row, the x1 and x10 buttons, prices
// and gold, sounds, tabs and the order of the rows.
#include "game/ShopTestSupport.h"

#include "core/Const.h"
#include "core/GameData.h"
#include "platform/Animator.h"
#include "platform/Node.h"
#include "screens/ContentController.h"

namespace ougon::test {
namespace {

using enum FACILITY_TYPE;

// Fixture shared by the tests below. Each test starts the game with playWith, sets levels and gold
// directly in UserData, then reads the rows back through row() or nodeData(). Direct changes
// bypass the shop, so a test that expects new row texts has to call updateNode() or buy something
// first.
class ShopTest : public ShopGameTest {
protected:
    // Without an animal no gold comes in by the second, so balances stay as the test sets them.
    // In play: the first animal, owned from the start, earns nothing (a save cannot take it away).
    static void noIncome() {
        setLevel(ANIMAL, 1, 0);
        // Has to follow the level change, since the income is worked out from the levels.
        UserData::calcAddGold();
    }
    // Dereferences the instance unchecked, so call it only after playWith.
    static ContentController& shop() { return *ContentController::instance; }
    void click(const std::string& row_child) { run("click " + row_child); }
    // Builds a click path under the people's list, such as "HumanContent/H1/Button10".
    static std::string human(int no, const char* child) {
        return "HumanContent/" + rowName(HUMAN, no) + "/" + child;
    }
};

// Follows person 2 through its states: hidden while person 1 is below 50, shown but locked from
// 50, purchasable at 100, then owned. Both sides of the step at 50 are checked.
TEST_F(ShopTest, PersonTwoOpensUpTheChainRowByRow) {
    playWith([] {});
    noIncome();
    // Plenty for every purchase here, so only the unlock conditions can hold a button back.
    UserData::gold = gold("1000000000000");
    openShop();

    // Only the first person: the second waits for level 50.
    RowView first = row(HUMAN, 1);
    EXPECT_TRUE(first.shown);
    EXPECT_EQ(first.name, "Lv1 見習い鉱夫");
    EXPECT_EQ(first.desc, "+1ゴールド/タップ");
    EXPECT_EQ(first.text, "Lv1 UP");
    EXPECT_EQ(first.gold, "20");
    EXPECT_EQ(first.gold10, "200");
    EXPECT_TRUE(first.button10_shown);
    EXPECT_FALSE(row(HUMAN, 2).shown);

    // The play counts keep adding up over the run, so later checks compare against these starting
    // values.
    const long fanfares = timesPlayed("Sounds/SE5"), blips = timesPlayed("Sounds/SE4");
    // 1 + 4 * 10 + 8 * 1 = 49, one level short of showing person 2.
    for (int i = 0; i < 4; ++i) click(human(1, "Button10"));
    for (int i = 0; i < 8; ++i) click(human(1, "Button"));
    ASSERT_EQ(level(HUMAN, 1), 49);
    EXPECT_FALSE(row(HUMAN, 2).shown);
    EXPECT_EQ(row(HUMAN, 1).name, "Lv49 見習い鉱夫");

    click(human(1, "Button"));
    ASSERT_EQ(level(HUMAN, 1), 50);
    const RowView locked = row(HUMAN, 2);
    EXPECT_TRUE(locked.shown);
    EXPECT_EQ(locked.name, "<color=#ff1493>NEW</color> 農家の娘");
    // The tent is listed although it is already owned: reaching level 100 below is enough to
    // enable the button.
    EXPECT_EQ(locked.desc, "[条件]見習い鉱夫をLv100にする\n[条件]テントを手に入れる");
    EXPECT_EQ(locked.text, "<color=#c0c0c0>Get!</color>");
    EXPECT_EQ(locked.gold, "760");
    EXPECT_TRUE(locked.button_shown);
    EXPECT_FALSE(locked.button_on);
    EXPECT_FALSE(locked.button10_shown);
    // Picture and button are both grey while locked. The button turns white once the row can be
    // bought, the picture only once it is owned.
    EXPECT_EQ(shop().nodeData(HUMAN, 2).image->color, Color::grey());
    EXPECT_EQ(shop().nodeData(HUMAN, 2).button_image->color, Color::grey());

    // 50 + 5 * 10 = 100, the top level, where person 1 loses both buttons.
    for (int i = 0; i < 5; ++i) click(human(1, "Button10"));
    ASSERT_EQ(level(HUMAN, 1), 100);
    const RowView top = row(HUMAN, 1);
    EXPECT_EQ(top.name, "Lv100 見習い鉱夫");
    EXPECT_EQ(top.desc, "+10ゴールド/タップ");
    EXPECT_FALSE(top.button_shown);
    EXPECT_FALSE(top.button10_shown);

    const RowView ready = row(HUMAN, 2);
    EXPECT_EQ(ready.text, "Get!");
    EXPECT_TRUE(ready.button_on);
    EXPECT_FALSE(ready.button10_shown);
    EXPECT_EQ(ready.name, "<color=#ff1493>NEW</color> 農家の娘");
    EXPECT_EQ(shop().nodeData(HUMAN, 2).image->color, Color::grey());
    EXPECT_EQ(shop().nodeData(HUMAN, 2).button_image->color, Color::white());
    // One blip per click, not per level: 4 + 8 + 1 + 5 = 18, with x10 counting once. The fanfare
    // is kept for a first purchase.
    EXPECT_EQ(timesPlayed("Sounds/SE4"), blips + 18);
    EXPECT_EQ(timesPlayed("Sounds/SE5"), fanfares);

    const BigInt before = UserData::gold;
    click(human(2, "Button"));
    EXPECT_EQ(level(HUMAN, 2), 1);
    // Level 0 gives the price of the first purchase. The exact comparison holds only because
    // noIncome() stopped the gold per second.
    EXPECT_EQ(UserData::gold, before - price(HUMAN, 2, 0));
    EXPECT_EQ(timesPlayed("Sounds/SE5"), fanfares + 1);
    const RowView owned = row(HUMAN, 2);
    EXPECT_EQ(owned.name, "Lv1 農家の娘");
    EXPECT_EQ(owned.desc, "+12ゴールド/タップ");
    EXPECT_EQ(owned.text, "Lv1 UP");
    EXPECT_TRUE(owned.button10_shown);
    EXPECT_TRUE(owned.button10_on);
    EXPECT_EQ(shop().nodeData(HUMAN, 2).image->color, Color::white());
    // Gold per tap follows the purchase: 10.90 + 12 gold, doubled by the tent.
    EXPECT_EQ(UserData::tap_gold, BigInt(4580));
}

TEST_F(ShopTest, ButtonsNearTheTopLevelAndTheTenfoldPrice) {
    playWith([] {});
    noIncome();
    struct Case {
        int lv;
        int gold_less;  // internal units short of ten times the price
        bool x10_shown, x10_on, x1_on;  // x10_on only matters while x10 is shown
    };
    // x10 is offered only if all ten levels fit: 90 + 10 = 100 does, 91 + 10 = 101 does not. Rows
    // 91 and 99 have gold for ten, so there it is the level that hides the button. One unit short
    // at 90 turns x10 off but leaves x1 on.
    const Case cases[] = {
        {90, 0, true, true, true},
        {90, 1, true, false, true},
        {91, 0, false, false, true},
        {99, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lv) + ", short by " + std::to_string(c.gold_less));
        setLevel(HUMAN, 1, c.lv);
        UserData::gold = price(HUMAN, 1, c.lv) * 10 - BigInt(c.gold_less);
        // The level was set directly, so the row has to be redrawn; the frame then lets the
        // buttons follow the new gold.
        shop().updateNode();
        frames(1);
        const RowView v = row(HUMAN, 1);
        EXPECT_EQ(v.name, "Lv" + std::to_string(c.lv) + " 見習い鉱夫");
        EXPECT_TRUE(v.button_shown);
        EXPECT_EQ(v.button_on, c.x1_on);
        EXPECT_EQ(v.button10_shown, c.x10_shown);
        if (c.x10_shown) {
            EXPECT_EQ(v.button10_on, c.x10_on);
        }
        EXPECT_EQ(v.gold, readable(price(HUMAN, 1, c.lv)));
        // The x10 price is filled in even at 91 and 99, where its button is hidden.
        EXPECT_EQ(v.gold10, readable(price(HUMAN, 1, c.lv) * 10));
    }

    // x10 at level 90 costs exactly ten x1 prices and reaches the maximum.
    setLevel(HUMAN, 1, 90);
    // All ten levels are charged at the price of level 90, so this sum is spent down to exactly 0.
    UserData::gold = price(HUMAN, 1, 90) * 10;
    shop().updateNode();
    openShop();
    const long blips = timesPlayed("Sounds/SE4");
    run("click HumanContent/H1/Button10");
    EXPECT_EQ(level(HUMAN, 1), 100);
    EXPECT_EQ(UserData::gold, BigInt(0));
    EXPECT_EQ(timesPlayed("Sounds/SE4"), blips + 1);
    const RowView top = row(HUMAN, 1);
    EXPECT_EQ(top.name, "Lv100 見習い鉱夫");
    EXPECT_FALSE(top.button_shown);
    EXPECT_FALSE(top.button10_shown);
    EXPECT_FALSE(shop().nodeData(HUMAN, 1).buy_flag);
}

TEST_F(ShopTest, TooLittleGoldOrAClosedRowBuysNothing) {
    playWith([] { setLevel(HUMAN, 1, 5); });
    noIncome();
    const BigInt cost = price(HUMAN, 1, 5);
    // One internal unit short, the closest miss possible.
    UserData::gold = cost - BigInt(1);
    frames(1);
    EXPECT_FALSE(row(HUMAN, 1).button_on);

    openShop();
    // A copy of the whole history taken after opening the shop, so any later sound, whichever it
    // is, breaks the comparison.
    const std::deque<std::string> sounds = Audio::history();
    run("click HumanContent/H1/Button");  // disabled: the press does nothing
    EXPECT_EQ(level(HUMAN, 1), 5);

    // Called anyway: no purchase, no sound, but the rows are refreshed.
    setLevel(ANIMAL, 1, 50);  // behind the shop's back
    // Calls the purchase directly, past the disabled button, to reach its own check of the gold.
    shop().buyItem(TAB_TYPE::HUMAN, 1, 1);
    EXPECT_EQ(level(HUMAN, 1), 5);
    EXPECT_EQ(UserData::gold, cost - BigInt(1));
    EXPECT_EQ(Audio::history(), sounds);
    // The new level shows up without updateNode(), which proves that the refused purchase still
    // refreshed the rows.
    EXPECT_EQ(row(ANIMAL, 1).name, "Lv50 モグラ");
    EXPECT_TRUE(row(ANIMAL, 2).shown);

    // A row that cannot be got, or one at the top level, stops before anything, refresh included.
    UserData::gold = gold("100000000000000000000");
    const BigInt rich = UserData::gold;
    // Set without a refresh as a marker: if one of the next calls redrew the rows, the label would
    // change from Lv50 to Lv60.
    setLevel(ANIMAL, 1, 60);
    shop().buyItem(TAB_TYPE::HUMAN, 3, 1);
    shop().buyItem(TAB_TYPE::ANIMAL, 2, 1);  // visible, but animal 1 is below 100
    // Raised only after the call for person 3, which therefore meets person 2 still at level 0.
    setLevel(HUMAN, 2, 100);
    shop().buyItem(TAB_TYPE::HUMAN, 2, 1);
    EXPECT_EQ(level(HUMAN, 3), 0);
    EXPECT_EQ(level(ANIMAL, 2), 0);
    EXPECT_EQ(level(HUMAN, 2), 100);
    EXPECT_EQ(UserData::gold, rich);
    EXPECT_EQ(Audio::history(), sounds);
    // Still the old label although the level is 60, so none of the three calls refreshed.
    EXPECT_EQ(row(ANIMAL, 1).name, "Lv50 モグラ");
}

// Base 2 needs person 2 and animal 2 at level 50 each. The animal starts at 49, so a single level
// separates the locked row from the open one.
TEST_F(ShopTest, ABaseOpensWithThePersonAndAnimalOfItsNumber) {
    playWith([] {
        UserData::gold = gold("1000000000000");
        setLevel(HUMAN, 2, 50);
        setLevel(ANIMAL, 2, 49);
    });
    openShop();
    run("click TabButton/Base\nwait 0.1");

    const RowView locked = row(BASE, 2);
    EXPECT_TRUE(locked.shown);
    EXPECT_EQ(locked.name, "<color=#ff1493>NEW</color> わらの小屋");
    EXPECT_EQ(locked.desc, "[条件]農家の娘をLv50にする\n[条件]柴犬をLv50にする");
    EXPECT_FALSE(locked.button_on);
    EXPECT_FALSE(row(BASE, 3).shown);
    // An owned base shows neither a level nor buttons, since there is nothing further to buy on
    // it.
    const RowView tent = row(BASE, 1);
    EXPECT_EQ(tent.name, "テント");
    EXPECT_EQ(tent.desc, "タップ&秒ゴールドが2倍");
    EXPECT_FALSE(tent.button_shown);
    EXPECT_FALSE(tent.button10_shown);

    setLevel(ANIMAL, 2, 50);
    shop().updateNode();
    frames(1);
    EXPECT_EQ(row(BASE, 2).text, "Get!");
    EXPECT_TRUE(row(BASE, 2).button_on);

    // Income is left running in this test, so it compares gold per tap, not the balance.
    const BigInt tap_before = UserData::tap_gold;
    const long fanfares = timesPlayed("Sounds/SE5");
    run("click BaseContent/B2/Button");
    EXPECT_EQ(level(BASE, 2), 1);
    EXPECT_EQ(timesPlayed("Sounds/SE5"), fanfares + 1);
    // The value before already includes the doubling by the tent, so the bases multiply: 2 * 2 = 4
    // times the plain amount.
    EXPECT_EQ(UserData::tap_gold, tap_before * 2);
    // On the field at once, at the place of base 2 whatever the order of purchase.
    Node& hut = node("FacilityManager/B2");
    // The list counts from 0, so index 1 belongs to base 2.
    EXPECT_EQ(hut.worldPosition().x, Const::FACILITY_BASE_POS_LIST[1].x);
    EXPECT_EQ(hut.worldPosition().y, Const::FACILITY_BASE_POS_LIST[1].y);
    EXPECT_EQ(hut.sprite->order, 3830);  // (164, 170)
    EXPECT_FALSE(hut.find("Shadow")->activeSelf());
    EXPECT_EQ(hut.animator->state(), "B2-1");
    const RowView owned = row(BASE, 2);
    EXPECT_EQ(owned.name, "わらの小屋");
    EXPECT_EQ(owned.desc, "タップ&秒ゴールドが2倍");
    EXPECT_FALSE(owned.button_shown);
    EXPECT_FALSE(owned.button10_shown);
    // Buying base 2 brings up the row of base 3 at once, with no updateNode() in between.
    EXPECT_TRUE(row(BASE, 3).shown);
    EXPECT_EQ(row(BASE, 3).desc, "[条件]砂金すくいをLv50にする\n[条件]ネコをLv50にする");
}

TEST_F(ShopTest, TabsSwitchWithATickScrollToTheTopAndStayChosen) {
    playWith([] {
        // Owning everything shows all the rows, which makes the list long enough to scroll.
        for (const FACILITY_TYPE type : {HUMAN, ANIMAL, BASE})
            for (auto& [no, f] : UserData::facility_data.at(type)) f.lv = 1;
    });
    // Every tab lists the last master row on top.
    for (const FACILITY_TYPE type : {HUMAN, ANIMAL, BASE}) {
        const Node& content = node(kShop + "/ScrollView/" + kindName(type) + "Content");
        ASSERT_EQ(content.childCount(), 15u);
        // Child 0 is row 15 and child 14 is row 1.
        for (size_t i = 0; i < 15; ++i) EXPECT_EQ(content.child(i)->name, rowName(type, int(15 - i)));
    }

    openShop();
    ScrollView& scroll = *node(kShop + "/ScrollView").scroll;
    // Without this much room the offset of 200 would not be a valid position, and the checks after
    // it would mean nothing.
    ASSERT_GT(scroll.maxOffset(), 200.f);
    scroll.scroll_offset = 200.f;
    const long ticks = timesPlayed("Sounds/SE3");
    run("click TabButton/Human");  // the selected tab
    EXPECT_EQ(timesPlayed("Sounds/SE3"), ticks);
    EXPECT_FLOAT_EQ(scroll.scroll_offset, 200.f);

    run("click TabButton/Animal");
    EXPECT_EQ(timesPlayed("Sounds/SE3"), ticks + 1);
    EXPECT_EQ(GameData::select_tab, TAB_TYPE::ANIMAL);
    // 1 is the top of the list, so the offset of 200 was not carried over to the new tab.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);
    EXPECT_EQ(scroll.content->name, "AnimalContent");
    EXPECT_FALSE(node(kShop + "/ScrollView/HumanContent").activeSelf());
    EXPECT_TRUE(node(kShop + "/ScrollView/AnimalContent").activeSelf());
    EXPECT_TRUE(row(ANIMAL, 15).shown);

    closeList("MenuList");
    openShop();
    EXPECT_EQ(GameData::select_tab, TAB_TYPE::ANIMAL);
    EXPECT_EQ(scroll.content->name, "AnimalContent");
    // Unlike activeSelf(), this also needs every parent to be active, so it shows that the list is
    // really open again.
    EXPECT_TRUE(node(kShop + "/ScrollView/AnimalContent").activeInHierarchy());
}

TEST_F(ShopTest, ButtonsFollowTheGoldEveryFrameWhileTheShopIsClosed) {
    playWith([] {});
    noIncome();
    const BigInt p = price(HUMAN, 1, 1);
    struct Case {
        BigInt gold;
        bool x1, x10;
    };
    // Each limit is tested from both sides: one unit below the price and the price itself, then
    // the same for ten times the price.
    const Case cases[] = {{p - BigInt(1), false, false}, {p, true, false}, {p * 10 - BigInt(1), true, false}, {p * 10, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold.toString());
        UserData::gold = c.gold;
        // A single frame and no updateNode(): the buttons have to pick up the new gold by
        // themselves.
        frames(1);
        EXPECT_EQ(shop().nodeData(HUMAN, 1).button->interactable, c.x1);
        EXPECT_EQ(shop().nodeData(HUMAN, 1).button10->interactable, c.x10);
    }
    // Confirms that the shop stayed closed, so the updates above did not depend on it being open.
    EXPECT_FALSE(node(kShop).activeSelf());
}

}  // namespace
}  // namespace ougon::test
