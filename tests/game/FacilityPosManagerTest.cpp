// The layout aid that writes the position tables: its children's world positions, truncated, five
// to a line, as the tables in Const spell their entries.
#include <gtest/gtest.h>

#include <memory>

#include "base/DevLog.h"
#include "game/GameControllers.h"
#include "platform/EngineContext.h"
#include "platform/Node.h"
#include "world/FacilityPosManager.h"

namespace ougon {
namespace {

TEST(FacilityPosManagerTest, WritesItsChildrenAsTableEntriesFiveToALine) {
    EngineContext engine;
    registerGameControllers();
    std::unique_ptr<Controller> made = ControllerRegistry::instance().create("FacilityPosManager");
    ASSERT_NE(dynamic_cast<FacilityPosManager*>(made.get()), nullptr) << "a scene can place it by name";

    Node spots("CharaPos");
    spots.transform.position = {10.f, 0.f, 0.f};  // world positions count, not local ones
    const Vec3 local[] = {{70.9f, 49.8f, 0}, {3, 35, 0}, {-113.5f, 112, 0}, {6, 121, 0},
                          {-18.7f, -146.2f, 0}, {-97, -79, 0}, {0.5f, -0.5f, 0}};
    for (const Vec3& p : local) {
        auto spot = std::make_unique<Node>("Spot");
        spot->transform.position = p;
        spots.addChild(std::move(spot));
    }
    auto* aid = static_cast<FacilityPosManager*>(spots.addController(std::make_unique<FacilityPosManager>()));

    DevLog::setQuiet(true);
    DevLog::clearRecent();
    aid->onStart();
    DevLog::setQuiet(false);
    const auto& log = DevLog::recent();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "CharaPos");
    EXPECT_EQ(log[1].text,
              "{80, 49}, {13, 35}, {-103, 112}, {16, 121}, {-8, -146}, \n"
              "{-87, -79}, {10, 0}, ");
}

}  // namespace
}  // namespace ougon
