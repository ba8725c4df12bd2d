// Saves that fail while the game runs: a lasting notice says why, play goes on, the saves keep
// being tried at their usual rhythm, and the notice goes once one succeeds. The last good file
// and its previous generation stay as they were meanwhile.
#include "game/GameTestSupport.h"

#include "data/DurableFile.h"
#include "screens/SaveFailureNotice.h"
#include "support/WriteFaults.h"

namespace ougon::test {
namespace {

class SaveFailureNoticeTest : public GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        ::umount2(dir.str().c_str(), MNT_DETACH);  // only mounted by the read-only case
    }
    // Game time runs far ahead of the writer thread here: wait for the saves handed over, and let
    // one frame take their outcome.
    void savesDone() {
        SaveData::Flush();
        frames(1);
    }
    static Node* notice() { return node(onCanvas(Const::CANVAS_ROOT_PATH)).find(SaveFailureNotice::NODE_NAME); }
    static bool noticeShown() { return notice() && notice()->activeInHierarchy(); }
};

TEST_F(SaveFailureNoticeTest, ShownByCauseWhileSavesFailAndGoneAfterTheNextGoodOne) {
    const struct {
        WriteFault fault;
        const char* text;
    } cases[] = {
        {fileSizeLimit(), "セーブできません（空き容量が足りません）"},
        {readOnlyFolder(), "セーブできません（書き込みできません）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault.name);
        std::string why;
        if (!c.fault.prepare(dir.path(), why)) {
            ADD_FAILURE() << why;
            continue;
        }
        startPlaying();
        // Two saves: the file and its previous generation.
        ASSERT_TRUE(waitUntil([&] { return SaveData::Flush(), DurableFile::exists(saveFile() + ".bak"); }, 10));
        savesDone();
        ASSERT_FALSE(noticeShown());
        const std::string good = DurableFile::read(saveFile()), previous = DurableFile::read(saveFile() + ".bak");

        c.fault.fail();
        seconds(3.5);
        savesDone();
        const bool shown = noticeShown();
        const std::string text = shown ? notice()->find("Message")->label->text : "";
        const BigInt gold = UserData::gold;
        run("tap " + std::to_string(kFieldX) + " " + std::to_string(kFieldY));
        const BigInt after_tap = UserData::gold;
        seconds(3.5);  // tried again at the next save, failing again
        savesDone();
        const bool still_shown = noticeShown();
        const std::string file_then = DurableFile::read(saveFile()), previous_then = DurableFile::read(saveFile() + ".bak");
        c.fault.recover();

        EXPECT_TRUE(shown);
        EXPECT_EQ(text, c.text);
        EXPECT_GT(after_tap, gold) << "play goes on";
        EXPECT_TRUE(still_shown);
        EXPECT_EQ(file_then, good);
        EXPECT_EQ(previous_then, previous);

        seconds(3.5);
        savesDone();
        EXPECT_FALSE(noticeShown()) << "a save went through";
        EXPECT_EQ(savedPlayTime(), UserData::play_time - UserData::play_time % 3);
        runner.reset();
    }
}

}  // namespace
}  // namespace ougon::test
