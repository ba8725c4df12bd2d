// Facilities on the field: where they stand, how they are drawn, their idle animations and the
// animation data behind them.
#include <cmath>
#include <filesystem>
#include <set>

#include "game/ShopTestSupport.h"

#include "core/Const.h"
#include "platform/Animator.h"
#include "screens/ContentController.h"
#include "world/FacilityController.h"

namespace ougon::test {
namespace {

using enum FACILITY_TYPE;

// Tests for facilities placed by a running game. Each test prepares a save in a callback, lets the
// game build its nodes from it, then reads those nodes under FacilityManager, so placement,
// drawing order and animation are checked on live objects.
class FacilityTest : public ShopGameTest {
protected:
    // Nodes are found by row name, as in FacilityManager/A2. The lookup throws when there is no
    // such node, so a facility that was never placed ends the test here.
    static Node& facility(FACILITY_TYPE type, int no) { return node("FacilityManager/" + rowName(type, no)); }
    static FacilityController& controllerOf(FACILITY_TYPE type, int no) {
        return *facility(type, no).controller<FacilityController>();
    }
    // Drops z, so that a node compares directly with the two-dimensional entries of the position
    // tables.
    static Vec2 at(const Node& n) { return {n.worldPosition().x, n.worldPosition().y}; }
    // Level 1 on each existing record is what puts a facility on the field. It edits UserData, so
    // it has to run before the field is built, which is why it is handed to playWith.
    static void ownAll() {
        for (const FACILITY_TYPE type : {HUMAN, ANIMAL, BASE})
            for (auto& [no, f] : UserData::facility_data.at(type)) f.lv = 1;
    }
};

// The edit raises only H2 and A1, yet H1 and B1 are expected too, as they come with the starting
// record. Characters share one list of positions, people first, so A1 gets index 2 here because
// two people stand before it.
TEST_F(FacilityTest, PeopleThenAnimalsTakeTheNextPositionsAndABuyTakesTheOneAfter) {
    playWith([] {
        setLevel(HUMAN, 2, 1);
        setLevel(ANIMAL, 1, 100);
        UserData::gold = gold("100000000");
    });
    const auto& places = Const::FACILITY_CHARA_POS_LIST;
    struct Placed {
        FACILITY_TYPE type;
        int no;
        Vec2 position;
        int order;
    };
    // A character's order is 5000 minus its y, so one standing lower is drawn in front: y 49 gives
    // 4951 and y 35 gives 4965.
    const Placed placed[] = {
        {HUMAN, 1, places[0], 4951},  // (80, 49)
        {HUMAN, 2, places[1], 4965},
        {ANIMAL, 1, places[2], 4888},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(rowName(p.type, p.no));
        Node& n = facility(p.type, p.no);
        EXPECT_EQ(at(n), p.position);
        EXPECT_EQ(n.sprite->order, p.order);
        EXPECT_EQ(n.sprite->sprite.path, "Sprites/Shop/" + kindName(p.type) + "/" + rowName(p.type, p.no));
        Node& shadow = *n.find("Shadow");
        EXPECT_TRUE(shadow.activeSelf());
        // One less than its owner, so the shadow lies directly beneath that character.
        EXPECT_EQ(shadow.sprite->order, p.order - 1);
    }
    Node& tent = facility(BASE, 1);
    EXPECT_EQ(at(tent), Const::FACILITY_BASE_POS_LIST[0]);
    // Bases count down from 4000 instead of 5000: 4000 - 180 = 3820, which is behind the
    // characters checked above.
    EXPECT_EQ(tent.sprite->order, 3820);  // (100, 180)
    EXPECT_FALSE(tent.find("Shadow")->activeSelf());
    // The index is that of the next free character position. Three characters have moved it to 3,
    // and the base, which has its own list, has not.
    EXPECT_EQ(GameData::facility_pos_idx, 3);

    // Bought during play: on the field at once, at the fourth position, with the fanfare.
    const long fanfares = timesPlayed("Sounds/SE5");
    ContentController::instance->buyItem(TAB_TYPE::ANIMAL, 2, 1);
    EXPECT_EQ(timesPlayed("Sounds/SE5"), fanfares + 1);
    EXPECT_EQ(at(facility(ANIMAL, 2)), places[3]);
    // The dump is taken after the purchase so that it includes the new animal. At y 121 its order
    // is 5000 - 121 = 4879, with the shadow at 4878.
    const auto dumped = dumpByPath();
    EXPECT_EQ(dumped.at("FacilityManager/A2")["order"], 4879);  // (16, 121)
    EXPECT_EQ(dumped.at("FacilityManager/A2/Shadow")["order"], 4878);
    EXPECT_EQ(dumped.at("FacilityManager/A2")["sprite"], "Sprites/Shop/Animal/A2");
    EXPECT_EQ(GameData::facility_pos_idx, 4);
}

// With all 15 people owned, the animals start at index 15, so A1 stands elsewhere than in the test
// above. Bases index their own list by number.
TEST_F(FacilityTest, EveryFacilityOwnedFillsBothPositionLists) {
    playWith(ownAll);
    const Node& manager = node("FacilityManager");
    ASSERT_EQ(manager.childCount(), 45u);

    std::set<bool> facings;
    // Not reset between the two types: it runs from 0 to 29 across people and animals, following
    // the shared list.
    int slot = 0;
    for (const FACILITY_TYPE type : {HUMAN, ANIMAL}) {
        for (int no = 1; no <= 15; ++no, ++slot) {
            SCOPED_TRACE(rowName(type, no));
            const Node& n = facility(type, no);
            const Vec2 p = Const::FACILITY_CHARA_POS_LIST[size_t(slot)];
            EXPECT_EQ(at(n), p);
            EXPECT_EQ(n.sprite->order, 5000 - int(p.y));
            EXPECT_EQ(n.find("Shadow")->sprite->order, 4999 - int(p.y));
            EXPECT_FALSE(n.find("Shadow")->sprite->flip_x);
            // Sprite height times node scale, so pictures of different sizes must be scaled to one
            // height on the field.
            EXPECT_NEAR(n.sprite->bounds().y * n.transform.scale.y, 60.f, 0.5f);  // characters about 60 tall
            facings.insert(n.sprite->flip_x);
        }
    }
    for (int no = 1; no <= 15; ++no) {
        SCOPED_TRACE(rowName(BASE, no));
        const Node& n = facility(BASE, no);
        const Vec2 p = Const::FACILITY_BASE_POS_LIST[size_t(no - 1)];
        EXPECT_EQ(at(n), p);
        EXPECT_EQ(n.sprite->order, 4000 - int(p.y));
        EXPECT_NEAR(n.sprite->bounds().x * n.transform.scale.x, 100.f, 0.5f);  // bases about 100 wide
        EXPECT_FALSE(n.find("Shadow")->activeSelf());
    }
    // A set of bool reaches size 2 only when both a flipped and an unflipped character were met.
    EXPECT_EQ(facings.size(), 2u) << "some face left, some right";
    // The example of the drawing rules: the seventh character stands at (-8, -146).
    EXPECT_EQ(facility(HUMAN, 7).sprite->order, 5146);
    // A negative y raises the order above the base value: 5000 + 146 = 5146, and 5145 for the
    // shadow.
    EXPECT_EQ(facility(HUMAN, 7).find("Shadow")->sprite->order, 5145);
}

TEST_F(FacilityTest, IdleAnimationsWaitForTheTitleThenChangeEveryFifteenToThirtySeconds) {
    prepareSave([] { setLevel(HUMAN, 2, 1); });
    start("GameScene");
    // 40 seconds outlast the longest interval of 30, so a timer already running during the title
    // would have made a pick by now.
    run("wait-scene TITLE\nwait 40");
    const std::pair<FACILITY_TYPE, int> characters[] = {{HUMAN, 1}, {HUMAN, 2}, {ANIMAL, 1}};
    for (auto [type, no] : characters) {
        EXPECT_EQ(facility(type, no).animator->state(), FacilityController::getAnimeName(type, no, FACILITY_ANIME::NORMAL));
    }

    run("tap 375 700\nwait-scene GAME");
    std::map<std::string, std::set<std::string>> seen;
    std::map<std::string, std::string> last;
    std::map<std::string, double> last_change;
    // 300 seconds at 60 frames each, looked at frame by frame so that each change is timed to the
    // frame.
    for (int frame = 0; frame < 300 * 60; ++frame) {
        frames(1);
        const double now = runner->gameTime();
        for (auto [type, no] : characters) {
            Node& n = facility(type, no);
            const std::string state = n.animator->state();
            EXPECT_EQ(state, FacilityController::getAnimeName(type, no, controllerOf(type, no).animeNo()));
            EXPECT_EQ(n.find("Shadow")->animator->state(), state);
            seen[n.name].insert(state);
            // On frame 0 the remembered state is still empty and would look like a change. The
            // first real change only sets the starting time, since there is no earlier one to
            // measure from; the small tolerance absorbs rounding in the game time.
            if (frame > 0 && state != last[n.name]) {
                if (last_change.contains(n.name)) {
                    EXPECT_GE(now - last_change[n.name], 15.0 - 1e-3) << n.name;
                }
                last_change[n.name] = now;
            }
            last[n.name] = state;
        }
        // A base stays in its single state while the characters around it change.
        ASSERT_EQ(facility(BASE, 1).animator->state(), "B1-1");
    }
    for (auto [type, no] : characters) {
        const std::string who = rowName(type, no);
        // 300 s hold 10 to 20 picks, so every character shows all three of its states.
        EXPECT_EQ(seen[who], (std::set<std::string>{who + "-1", who + "-2", who + "-3"})) << who;
    }
}

// The same seed plays the same field: every character's state and pose at the same moments.
TEST_F(FacilityTest, TheSameSeedPlaysTheSameField) {
    const auto watch = [&] {
        runner.reset();
        // Pending writes are finished before the folder is emptied; a late one could otherwise put
        // the old save back and the second run would start differently.
        SaveData::Flush();
        for (const auto& file : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(file.path());
        playWith(ownAll);
        std::vector<std::string> seen;
        for (int second = 0; second < 90; ++second) {
            frames(60);
            for (const auto& child : node("FacilityManager").children()) {
                const AnimPose& p = child->pose();
                seen.push_back(child->name + " " + child->animator->state() + " " + std::to_string(p.offset.y) + " " +
                               std::to_string(p.scale.y) + " " + std::to_string(p.rotation));
            }
        }
        return seen;
    };
    const std::vector<std::string> first = watch();
    EXPECT_EQ(watch(), first);
    std::set<std::string> states;
    // Cuts each line at its second space, keeping name and state: "H1 H1-2 0.000000 ..." becomes
    // "H1 H1-2".
    for (const std::string& s : first) states.insert(s.substr(0, s.find(' ', s.find(' ') + 1)));
    // Without any change there would be 45 pairs, one per facility. Three states for each of 30
    // characters and one for each of 15 bases allow 105 at most, so more than 60 proves real
    // movement and keeps the comparison above from passing on a still field.
    EXPECT_GT(states.size(), 60u) << "the characters changed their states";
}

// The name is the row name, a dash and the state's number, where NORMAL is 1 and ACT2 is 3.
TEST_F(FacilityTest, AnimationStateNames) {
    EXPECT_EQ(FacilityController::getAnimeName(HUMAN, 3, FACILITY_ANIME::NORMAL), "H3-1");
    EXPECT_EQ(FacilityController::getAnimeName(ANIMAL, 12, FACILITY_ANIME::ACT2), "A12-3");
    EXPECT_EQ(FacilityController::getAnimeName(BASE, 2, FACILITY_ANIME::NORMAL), "B2-1");
}

// Every state the field can ask for exists, and the shadow stays on the ground while its
// character hops, leans and squashes (the shadow states undo the character's pose).
TEST_F(FacilityTest, EveryStateExistsAndShadowsStayOnTheGround) {
    playWith(ownAll);
    // Advances the animation clock alone. No game frame runs in the loops below, so the idle
    // timers do not replace the state under test.
    const auto step = [](float dt) { SceneManager::instance().animationClock().advance(dt); };
    AnimState probe;
    for (int no = 1; no <= 15; ++no) {
        EXPECT_TRUE(Animator::loadState("Anims/Facility", FacilityController::getAnimeName(BASE, no, FACILITY_ANIME::NORMAL), probe));
    }
    for (const FACILITY_TYPE type : {HUMAN, ANIMAL}) {
        for (int no = 1; no <= 15; ++no) {
            Node& n = facility(type, no);
            Node& shadow = *n.find("Shadow");
            step(0.f);
            // The shadow's origin with its parents' transforms and poses applied, taken as the
            // ground point that the states below must keep to.
            const Vec2 rest = shadow.rootMatrix().apply({0.f, 0.f});
            for (const FACILITY_ANIME anime : {FACILITY_ANIME::NORMAL, FACILITY_ANIME::ACT1, FACILITY_ANIME::ACT2}) {
                const std::string state = FacilityController::getAnimeName(type, no, anime);
                SCOPED_TRACE(state);
                ASSERT_TRUE(Animator::loadState("Anims/Facility", state, probe));
                ASSERT_TRUE(Animator::loadState("Anims/FacilityShadow", state, probe));
                n.animator->play(state);
                shadow.animator->play(state);
                float highest = 0.f;
                for (float t = 0.f; t < probe.length; t += 1.f / 60.f) {
                    // The first pass advances by zero, so the opening pose is checked as well;
                    // after that time moves one frame per pass until the state's length is
                    // reached.
                    step(t == 0.f ? 0.f : 1.f / 60.f);
                    const Vec2 p = shadow.rootMatrix().apply({0.f, 0.f});
                    EXPECT_NEAR(p.x, rest.x, 1.f);
                    EXPECT_NEAR(p.y, rest.y, 1.f);
                    highest = std::max(highest, n.pose().offset.y);
                }
                // Shows that the character really moved: a shadow that holds still under a
                // motionless character would pass the checks above without proving anything.
                if (anime == FACILITY_ANIME::ACT2) {
                    EXPECT_GT(highest, 8.f) << "a hop leaves the ground";
                }
            }
        }
    }
}

}  // namespace
}  // namespace ougon::test
