// The save taken out of the game and put back (the browser page's export and import): the bytes
// are the save file with the running game's state, and an import restarts the game from the logo
// on the imported record, keeping the replaced file as the previous generation; bytes that are
// no save change nothing.
#include "game/GameTestSupport.h"

#include "app/SaveTransfer.h"
#include "core/BigInt.h"

namespace ougon::test {
namespace {

class SaveTransferTest : public GameTest {
protected:
    void playAWhile() {
        start("GameScene");
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\nwait 1.5");
        for (int i = 0; i < 3; ++i) run("tap " + std::to_string(kFieldX) + " " + std::to_string(kFieldY) + "\nwait 0.2");
    }
};

TEST_F(SaveTransferTest, TheExportIsTheSaveFileWithWhatWasJustPlayed) {
    playAWhile();
    const int taps = UserData::tap_count;
    ASSERT_GT(taps, 0);
    const std::string bytes = exportSave();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, DurableFile::read(saveFile()));
    EXPECT_EQ(SaveFile::decode(bytes).at("tap_count"), std::to_string(taps));
}

TEST_F(SaveTransferTest, AnImportRestartsOnTheImportedRecordAndKeepsTheOldFileAside) {
    playAWhile();
    SaveMap imported = SaveFile::decode(exportSave());
    imported["gold"] = "123456700";
    imported["tap_count"] = "4242";
    const std::string before = DurableFile::read(saveFile());

    EXPECT_EQ(importSave(SaveFile::encode(imported)), "");
    run("wait-scene TITLE 60");
    EXPECT_EQ(UserData::tap_count, 4242);
    EXPECT_GE(UserData::gold, *BigInt::parse("123456700"));
    EXPECT_EQ(DurableFile::read(saveFile() + ".bak"), before);
    // What the game held before the import was not written over it on the way.
    run("wait 4");
    EXPECT_EQ(SaveFile::decode(DurableFile::read(saveFile())).at("tap_count"), "4242");
}

TEST_F(SaveTransferTest, BytesThatAreNoSaveChangeNothing) {
    playAWhile();
    const std::string before = exportSave();
    const int taps = UserData::tap_count;
    for (const std::string& bad : {std::string(), std::string("not a save"), before.substr(0, before.size() / 2)}) {
        EXPECT_NE(importSave(bad), "") << bad.size();
        EXPECT_EQ(DurableFile::read(saveFile()), before);
        EXPECT_EQ(sceneName(), "GameScene");
        EXPECT_EQ(UserData::tap_count, taps);
    }
}

}  // namespace
}  // namespace ougon::test
