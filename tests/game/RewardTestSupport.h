#pragma once
// Play with a chosen rewarded-video outcome, a known gold per second, time spent away, and looks
// into the dialogs: what the dialog, skill and chest tests share.

#include <filesystem>
#include <string>

#include "base/DevLog.h"
#include "core/BigInt.h"
#include "data/UserData.h"
#include "game/GameTestSupport.h"
#include "platform/Ads.h"
#include "platform/Node.h"

namespace ougon::test {

class RewardTest : public GameTest {
protected:
    // Seconds a video stand-in runs before it finishes (or, with "skip", ends skipped).
    static constexpr double kAdSeconds = 1.0;

    // No game running and nothing saved: the next start is a new player's.
    void clearData() {
        runner.reset();  // its quit saves: clear the folder after it
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
    }

    // A new player's play has begun (past the title), with videos that end as `ads` says.
    void startPlaying(const std::string& ads = "finish") {
        clearData();
        Options o = options("GameScene");
        o.ads = ads;
        o.ad_seconds = kAdSeconds;
        start(o);
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\n");
    }

    // The first animal at level 15 with the starting base: 480 internal units (4.8 gold) a second,
    // from the shipped master tables.
    static void ownAnimalsEarning480() {
        UserData::facility_data.at(FACILITY_TYPE::ANIMAL).at(1).lv = 15;
        UserData::calcAddGold();
        ASSERT_EQ(UserData::second_gold, 480);
    }

    // Leaves the app, moves the wall clock and comes back (no frame runs in between).
    void away(double seconds) {
        run("background\nclock " + std::string(seconds < 0 ? "" : "+") + std::to_string(seconds) + "\nforeground");
    }

    // Runs the video stand-in to its end and one frame more for the result.
    void watchVideo() { seconds(kAdSeconds + 0.1); }

    static Node& dialog(const std::string& name) { return node("Canvas/Dialogs/" + name); }
    static bool shown(const std::string& name) { return dialog(name).activeSelf(); }
    static std::string message(const std::string& name) { return dialog(name).find("Message")->label->text; }
    static bool backdropOn() { return node("Canvas/Dialogs").image->enabled; }
    static bool videoShowing() { return RewardedVideo::showing(); }

    static bool logged(const std::string& line) {
        for (const DevLog::Entry& e : DevLog::recent())
            if (e.text == line) return true;
        return false;
    }
};

}  // namespace ougon::test
