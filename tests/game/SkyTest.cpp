// The sky: clouds in two layers drift across the field with the wind, at an even speed, and are
// gone once across; the sun shows one of its faces and its ring turns with the wind, for ever.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameTestSupport.h"

namespace ougon::test {
namespace {

constexpr const char* kClouds = "Sky/CloudManager";
constexpr float kFrame = 1.f / 60.f;

// One cloud as seen from the end of its first frame to its last.
struct SeenCloud {
    std::weak_ptr<void> alive;
    Node* node = nullptr;
    int order = 0;
    std::string picture;
    bool flipped = false;
    float width = 0.f;
    float y = 0.f;
    std::vector<std::pair<double, float>> track;  // game time, world x
    bool height_kept = true;
    bool gone = false;

    double born() const { return track.front().first; }
    double lastSeen() const { return track.back().first; }
    // World units a second, signed, over the whole track.
    float speed() const {
        return float((track.back().second - track.front().second) / (track.back().first - track.front().first));
    }
    // Where it was placed: its first frame has moved it already.
    float startX() const { return track.front().second - speed() * kFrame; }
    // The largest distance from where an even pace would have it.
    float unevenness() const {
        float worst = 0.f;
        for (const auto& [t, x] : track) {
            worst = std::max(worst, std::abs(x - (track.front().second + speed() * float(t - born()))));
        }
        return worst;
    }
};

class SkyTest : public GameTest {
protected:
    // Starts the game scene with `seed` and watches the clouds for `seconds` of game time.
    std::vector<SeenCloud> watchClouds(uint64_t seed, double seconds) {
        Options o = options("GameScene");
        o.seed = seed;
        start(o);
        std::vector<SeenCloud> seen;
        std::map<Node*, size_t> live;
        const long count = long(seconds * 60.0);
        for (long i = 0; i < count; ++i) {
            frames(1);
            const double now = runner->gameTime();
            for (auto it = live.begin(); it != live.end();) {
                SeenCloud& c = seen[it->second];
                if (c.alive.expired()) {
                    c.gone = true;
                    it = live.erase(it);
                    continue;
                }
                c.track.emplace_back(now, c.node->worldPosition().x);
                if (c.node->worldPosition().y != c.y) c.height_kept = false;
                ++it;
            }
            for (const auto& child : node(kClouds).children()) {
                Node* n = child.get();
                if (live.count(n) || n->destroyed()) continue;
                SeenCloud c;
                c.alive = n->aliveToken();
                c.node = n;
                c.order = n->sprite->order;
                c.picture = n->sprite->sprite.path;
                c.flipped = n->sprite->flip_x;
                c.width = n->sprite->bounds().x;
                c.y = n->worldPosition().y;
                c.track.emplace_back(now, n->worldPosition().x);
                live[n] = seen.size();
                seen.push_back(c);
            }
        }
        return seen;
    }

    static bool isFront(const SeenCloud& c) { return c.order == 2000; }
    static bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
};

TEST_F(SkyTest, TheFirstFrameMakesOneCloudOfEachLayer) {
    start("GameScene");
    EXPECT_EQ(node(kClouds).childCount(), 0u);
    frames(1);
    ASSERT_EQ(node(kClouds).childCount(), 2u);
    std::multiset<int> orders;
    for (const auto& cloud : node(kClouds).children()) {
        orders.insert(cloud->sprite->order);
        const std::string folder = cloud->sprite->order == 2000 ? "Sprites/Cloud/Front/" : "Sprites/Cloud/Back/";
        EXPECT_TRUE(startsWith(cloud->sprite->sprite.path, folder)) << cloud->sprite->sprite.path;
    }
    EXPECT_EQ(orders, (std::multiset<int>{0, 2000}));
    // The field draws below the back clouds; the sun between the layers, so that only the near
    // clouds pass over its face.
    EXPECT_LT(node("Field/Background").sprite->order, 0);
    for (const char* part : {"Sky/Sun/Circle", "Sky/Sun/Face"}) {
        EXPECT_GT(node(part).sprite->order, 0) << part;
        EXPECT_LT(node(part).sprite->order, 2000) << part;
    }
}

TEST_F(SkyTest, CloudsDriftWithTheWindAtAnEvenPaceAndGoOnceAcross) {
    std::set<WINDOW_DIRECTION> winds;
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        const std::vector<SeenCloud> clouds = watchClouds(seed, 75);
        const WINDOW_DIRECTION wind = GameData::wind_direction;
        const bool to_right = wind == WINDOW_DIRECTION::RIGHT;
        winds.insert(wind);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", wind " + std::string(name(wind)));

        std::map<bool, std::vector<double>> births;
        for (const SeenCloud& c : clouds) {
            SCOPED_TRACE(c.picture + " born at " + std::to_string(c.born()));
            births[isFront(c)].push_back(c.born());
            EXPECT_TRUE(c.order == 0 || c.order == 2000) << c.order;
            EXPECT_TRUE(startsWith(c.picture, isFront(c) ? "Sprites/Cloud/Front/" : "Sprites/Cloud/Back/"));
            EXPECT_GE(c.y, 200.f);
            EXPECT_LE(c.y, 333.5f);
            EXPECT_TRUE(c.height_kept);
            EXPECT_EQ(c.flipped, to_right);
            if (c.track.size() < 2) continue;  // made in the last frame watched

            // It starts just outside the background on the windward side and drifts downwind.
            const float half = (c.width + 750.f) * 0.5f;
            EXPECT_NEAR(c.startX(), to_right ? -half : half, 0.1f);
            EXPECT_EQ(c.speed() > 0.f, to_right);
            EXPECT_LT(c.unevenness(), 0.1f);
            const float travel = 2.f * half / std::abs(c.speed());
            EXPECT_GE(travel, isFront(c) ? 15.f - 0.01f : 22.5f - 0.01f);
            EXPECT_LE(travel, isFront(c) ? 30.f + 0.01f : 45.f + 0.01f);

            // Once across it is destroyed, there and then.
            if (c.born() + travel < 75.0 - 0.1) {
                EXPECT_TRUE(c.gone);
                EXPECT_NEAR(c.track.back().second, to_right ? half : -half, std::abs(c.speed()) * kFrame + 0.1f);
                EXPECT_NEAR(c.lastSeen() - c.born(), travel - kFrame, 2 * kFrame);
            }
        }

        // Front clouds follow every 5 to 10 s, back clouds every 10 to 20 s.
        for (const auto& [front, times] : births) {
            SCOPED_TRACE(front ? "front" : "back");
            ASSERT_GE(times.size(), 3u);
            EXPECT_NEAR(times.front(), kFrame, 1e-6);
            for (size_t i = 1; i < times.size(); ++i) {
                const double gap = times[i] - times[i - 1];
                EXPECT_GE(gap, (front ? 5.0 : 10.0) - 0.01);
                EXPECT_LE(gap, (front ? 10.0 : 20.0) + kFrame + 0.01);
            }
        }
    }
    EXPECT_EQ(winds.size(), 2u) << "the seeds should give both winds";
}

// A long frame makes at most one cloud of each layer, and what it skipped is not made up later.
TEST_F(SkyTest, LongFramesMakeNoCloudsUp) {
    start("GameScene");
    frames(1);
    std::map<int, double> last_birth;  // by drawing order
    std::set<Node*> known;
    for (const auto& cloud : node(kClouds).children()) {
        known.insert(cloud.get());
        last_birth[cloud->sprite->order] = 0.0;
    }
    double now = 0.0;
    for (int i = 0; i < 200; ++i) {
        runner->run().frame(3.0);
        now += 3.0;
        std::map<int, int> made;
        std::set<Node*> present;
        for (const auto& cloud : node(kClouds).children()) {
            present.insert(cloud.get());
            if (known.count(cloud.get())) continue;
            const int order = cloud->sprite->order;
            ++made[order];
            const double gap = now - last_birth[order];
            EXPECT_GE(gap, order == 2000 ? 5.0 : 10.0) << "at " << now;
            last_birth[order] = now;
        }
        for (const auto& [order, count] : made) EXPECT_LE(count, 1) << "at " << now;
        known = present;  // clouds destroyed at this frame's end are gone from it
    }
}

TEST_F(SkyTest, TheSunShowsAFaceAndItsRingTurnsWithTheWindForEver) {
    std::set<WINDOW_DIRECTION> winds;
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        Options o = options("GameScene");
        o.seed = seed;
        start(o);
        frames(1);
        const WINDOW_DIRECTION wind = GameData::wind_direction;
        winds.insert(wind);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", wind " + std::string(name(wind)));
        // Counter-clockwise (a growing angle) with LEFT, clockwise with RIGHT.
        const float sign = wind == WINDOW_DIRECTION::LEFT ? 1.f : -1.f;

        EXPECT_TRUE(startsWith(node("Sky/Sun/Face").sprite->sprite.path, "Sprites/Sun/Face"));
        const Node& ring = node("Sky/Sun/Circle");
        seconds(5 - kFrame);
        EXPECT_NEAR(ring.transform.rotation, sign * 90.f, 0.1f);
        seconds(10);
        EXPECT_NEAR(ring.transform.rotation, sign * 270.f, 0.1f);
        // Each turn starts again from the starting angle.
        seconds(10);
        EXPECT_NEAR(ring.transform.rotation, sign * 90.f, 0.1f);
    }
    EXPECT_EQ(winds.size(), 2u) << "the seeds should give both winds";
}

}  // namespace
}  // namespace ougon::test
