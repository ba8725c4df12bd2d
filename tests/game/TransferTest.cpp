// The transfer code end to end through the loopback database, two devices being two data folders:
// issue on one (from the options), restore on the other (from its title) typing through the
// panel's fields, the code working once; and every way it can fail, each in the player's words
// with the second device's save left as it was.
#include <chrono>
#include <filesystem>
#include <thread>

#include "game/GameTestSupport.h"

#include "data/SaveKeys.h"
#include "data/TransferSeal.h"
#include "data/TransferService.h"
#include "platform/System.h"
#include "platform/TextInput.h"
#include "support/RestTestServer.h"

namespace ougon::test {
namespace {

constexpr const char* PANEL = "Canvas/Transfer/Window/";
constexpr const char* PASSWORD = "ひみつpass";

class TransferTest : public GameTest {
protected:
    TransferTest() { server.setGuarded("transfers"); }
    void TearDown() override {
        GameTest::TearDown();
        TransferService::shutdown();
    }

    Options device(const TempDir& folder) const {
        Options o = options("GameScene");
        o.data_dir = folder.str();
        o.cloud_url = server.url();
        return o;
    }
    std::string deviceSave(const TempDir& folder) const { return folder.file(SaveData::DefaultFileName()); }

    static std::string shown(const std::string& path) {
        std::string text = node(PANEL + path).label->text;
        // The colour of an error is not what the player reads.
        if (text.starts_with("<color=")) text = text.substr(text.find('>') + 1, text.rfind("</color>") - text.find('>') - 1);
        return text;
    }
    std::string status() const { return shown("Status"); }

    // The first device plays a little, then issues a code from the options; the code as shown.
    std::string issueOnFirstDevice() {
        start(device(dir));
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\ntap 375 800\ntap 375 800\ntap 375 800\nwait 7\n"
            "click Menu3\nwait 1\n");
        // The options list is scrolled down to the button.
        run("press 375 1150\nmove 375 900\nmove 375 600\nrelease 375 600\nwait 0.5\n"
            "click-text データ引き継ぎ\nclick-text 引き継ぎコードを発行\n");
        run(std::string("click Issue/Form/Password\ntype ") + PASSWORD + "\nclick Issue/Form/Again\ntype " + PASSWORD +
            "\nclick-text 発行\nwait-text 引き継ぎコード\n");
        return shown("Issue/Result/Code");
    }

    // The second device, which has played a little of its own, at its title.
    void secondDeviceAtTitle() {
        start(device(other));
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\nwait 4\nquit\n");
        start(device(other));
        run("wait-scene TITLE\n");
        own_save = DurableFile::read(deviceSave(other));
    }
    // Types the code and the password into the title's transfer panel and sends them; waits
    // until the panel says how it went.
    void enter(const std::string& code, const std::string& password = PASSWORD) {
        run("click-text 引き継ぎ\nclick-text 引き継ぎコードを入力\nclick Enter/Code\n");
        run("type " + code + "\nclick Enter/Password\ntype " + password + "\nclick-text 入力\n");
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((status() == "確かめています…" || status().empty()) && !node(PANEL + std::string("Confirm")).activeSelf() &&
               std::chrono::steady_clock::now() < give_up) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void closePanel() { run("click Transfer/Window/Close\n"); }

    // Nothing of the second device's save changed, and nothing was set aside as replaced.
    void expectOwnSaveKept() const {
        EXPECT_EQ(DurableFile::read(deviceSave(other)), own_save);
        for (const auto& entry : std::filesystem::directory_iterator(other.path()))
            EXPECT_EQ(entry.path().string().find(".replaced-"), std::string::npos) << entry.path();
    }

    RestTestServer server;
    TempDir other;
    std::string own_save;
};

TEST_F(TransferTest, IssuedOnOneDeviceRestoredOnAnotherOnce) {
    const std::string code = issueOnFirstDevice();
    ASSERT_EQ(code.size(), 14u) << code;  // three groups of four
    EXPECT_EQ(code[4], '-');
    EXPECT_NE(shown("Issue/Result/Expiry").find("まで"), std::string::npos);
    run("click-text コピー\n");
    EXPECT_EQ(System::copiedText(), code);
    const std::string plain = code.substr(0, 4) + code.substr(5, 4) + code.substr(10, 4);
    const nlohmann::json node = server.get("transfers/" + plain);
    ASSERT_TRUE(node.is_object());
    EXPECT_EQ(node["expires_at"].get<int64_t>() - node["issued_at"].get<int64_t>(), 30LL * 24 * 3600 * 1000);
    // What the database holds: the seal and its parameters, no password, nothing of the save.
    for (const char* key : {"format", "kdf", "rounds", "salt", "nonce", "sealed", "issued_at", "expires_at"})
        EXPECT_TRUE(node.contains(key)) << key;
    EXPECT_EQ(node.size(), 8u);
    EXPECT_EQ(node.dump().find("pass"), std::string::npos);
    const TransferSeal::Opened sealed = TransferSeal::open(node, PASSWORD, plain, Clock::now());
    ASSERT_EQ(sealed.result, TransferSeal::Result::Opened);
    const std::string sealed_save = sealed.save_bytes;
    const int played = std::stoi(SaveFile::decode(sealed_save).at("play_time"));
    run("quit\n");

    secondDeviceAtTitle();
    // Typed as a player may: lower case, spaces.
    std::string typed = code;
    std::replace(typed.begin(), typed.end(), '-', ' ');
    std::transform(typed.begin(), typed.end(), typed.begin(), [](unsigned char c) { return std::tolower(c); });
    enter(typed);
    ASSERT_TRUE(this->node(PANEL + std::string("Confirm")).activeSelf()) << status();
    const std::string summary = shown("Confirm/Summary");
    EXPECT_NE(summary.find("プレイ時間 0分"), std::string::npos) << summary << played;
    EXPECT_NE(summary.find("施設 "), std::string::npos) << summary;
    EXPECT_NE(summary.find("ゴールド "), std::string::npos) << summary;
    // Only the look: the second device's own record is still the one it plays.
    EXPECT_EQ(DurableFile::read(deviceSave(other)), own_save);

    run("click-text 引き継ぐ\n");
    EXPECT_EQ(DurableFile::read(deviceSave(other)), sealed_save);
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(other.path()))
        if (entry.path().string().find(".savedata.json.replaced-") != std::string::npos)
            kept = DurableFile::read(entry.path().string()) == own_save;
    EXPECT_TRUE(kept) << "the replaced save is kept beside the new one";
    run("wait-scene TITLE 60\n");
    EXPECT_EQ(UserData::play_time, played);
    const auto deleted = [&] { return server.get("transfers/" + plain).is_null(); };
    for (int i = 0; i < 2000 && !deleted(); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(deleted()) << "the node goes after its use";

    // Once only.
    const std::string restored = DurableFile::read(deviceSave(other));
    enter(code);
    EXPECT_EQ(status(), "この引き継ぎコードは見つかりません（使用済みか、コードがちがいます）");
    EXPECT_EQ(DurableFile::read(deviceSave(other)), restored);
}

TEST_F(TransferTest, IssuingAgainDeletesTheEarlierCode) {
    const std::string first = issueOnFirstDevice();
    run("click-text もどる\nclick-text 引き継ぎコードを発行\n");
    run(std::string("click Issue/Form/Password\ntype ") + PASSWORD + "\nclick Issue/Form/Again\ntype " + PASSWORD +
        "\nclick-text 発行\nwait-text 引き継ぎコード\n");
    const std::string second = shown("Issue/Result/Code");
    ASSERT_NE(second, first);
    const auto plain = [](std::string c) {
        std::erase(c, '-');
        return c;
    };
    for (int i = 0; i < 2000 && !server.get("transfers/" + plain(first)).is_null(); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(server.get("transfers/" + plain(first)).is_null());
    EXPECT_TRUE(server.get("transfers/" + plain(second)).is_object());
    SaveData::Flush();
    EXPECT_EQ(SaveFile::decode(DurableFile::read(saveFile())).at(SaveKeys::transfer_code), plain(second));
}

TEST_F(TransferTest, IssuingAsksForAPasswordOfFourToThirtyTwoCharactersTwice) {
    start(device(dir));
    run("wait-scene TITLE\nclick-text 引き継ぎ\nclick-text 引き継ぎコードを発行\n");
    const struct {
        const char* password;
        const char* again;
        const char* status;
    } cases[] = {
        {"abc", "abc", "パスワードは4〜32文字で入力してください"},
        {"abcd", "abce", "2つのパスワードが一致しません"},
    };
    for (const auto& c : cases) {
        run("click-text もどる\nclick-text 引き継ぎコードを発行\n");
        run(std::string("click Issue/Form/Password\ntype ") + c.password + "\nclick Issue/Form/Again\ntype " + c.again +
            "\nclick-text 発行\n");
        EXPECT_EQ(status(), c.status) << c.password;
    }
    EXPECT_TRUE(server.requests().empty());
    // A field takes no more than 32 characters.
    run("click Issue/Form/Password\ntype " + std::string(40, 'x') + "\n");
    EXPECT_EQ(TextInput::focused()->value.size(), 32u);
}

// Each failure of an entry: the words the player reads, and the second device's save unchanged.
TEST_F(TransferTest, FailedEntriesSayWhyAndReplaceNothing) {
    const std::string code = issueOnFirstDevice();
    std::string plain = code;
    std::erase(plain, '-');
    const nlohmann::json good = server.get("transfers/" + plain);
    run("quit\n");
    secondDeviceAtTitle();

    enter("ABCD-EFGH-JKM0");
    EXPECT_EQ(status(), "引き継ぎコードは12文字です（0・O・1・I は使われていません）");
    closePanel();

    enter(code, "ちがうpass");
    EXPECT_EQ(status(), "パスワードがちがいます");
    closePanel();

    // A changed byte of the seal reads as a wrong password: the seal cannot tell them apart.
    nlohmann::json tampered = good;
    std::string sealed = tampered["sealed"];
    sealed[10] = sealed[10] == 'A' ? 'B' : 'A';
    tampered["sealed"] = sealed;
    server.put("transfers/" + plain, tampered);
    enter(code);
    EXPECT_EQ(status(), "パスワードがちがいます");
    closePanel();
    tampered["rounds"] = "many";
    server.put("transfers/" + plain, tampered);
    enter(code);
    EXPECT_EQ(status(), "引き継ぎデータが壊れているため、使えません");
    closePanel();

    // A sealed file that is no save: set aside, as any unreadable save is.
    server.put("transfers/" + plain, TransferSeal::seal("not a save", PASSWORD, plain, Clock::now()));
    enter(code);
    EXPECT_EQ(status(), "引き継いだセーブデータを読み込めませんでした（端末に別名で残しました）");
    bool set_aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(other.path()))
        set_aside |= entry.path().string().find(".transfer.broken-") != std::string::npos;
    EXPECT_TRUE(set_aside);
    closePanel();
    server.put("transfers/" + plain, good);

    server.setDown(true);
    enter(code);
    EXPECT_EQ(status(), "通信できませんでした。ネットワークを確かめて、もう一度お試しください");
    closePanel();
    server.setDown(false);

    server.setMode(RestTestServer::Mode::Fail);
    enter(code);
    EXPECT_EQ(status(), "データベースでエラーが起きました。しばらくしてから、もう一度お試しください");
    closePanel();
    server.setMode(RestTestServer::Mode::Normal);

    run("clock +" + std::to_string(31 * 24 * 3600) + "\n");
    enter(code);
    EXPECT_EQ(status(), "この引き継ぎコードは有効期限が切れています。元の端末で発行しなおしてください");
    closePanel();
    run("clock -" + std::to_string(31 * 24 * 3600) + "\n");

    expectOwnSaveKept();
    EXPECT_TRUE(server.get("transfers/" + plain).is_object()) << "a failed entry leaves the code usable";
}

TEST_F(TransferTest, FiveWrongPasswordsInARowMakeTheDeviceWaitAMinute) {
    const std::string code = issueOnFirstDevice();
    run("quit\n");
    secondDeviceAtTitle();
    for (int i = 0; i < TransferService::WRONG_PASSWORDS_BEFORE_WAIT; ++i) {
        enter(code, "wrong" + std::to_string(i));
        EXPECT_EQ(status(), "パスワードがちがいます");
        closePanel();
    }
    const std::size_t asked = server.requests().size();
    enter(code);  // the right one, too soon
    EXPECT_EQ(status().rfind("パスワードを5回まちがえたため、あと", 0), 0u) << status();
    EXPECT_EQ(server.requests().size(), asked) << "nothing is fetched while the device waits";
    closePanel();
    run("clock +61\n");
    enter(code);
    EXPECT_TRUE(node(PANEL + std::string("Confirm")).activeSelf()) << status();
    run("click-text やめる\n");
    expectOwnSaveKept();
}

TEST_F(TransferTest, ASlowDatabaseIsWaitedForAndOneThatDoesNotAnswerGivenUpAfterTenSeconds) {
    const std::string code = issueOnFirstDevice();
    run("quit\n");
    secondDeviceAtTitle();
    server.setSlowDelay(std::chrono::milliseconds(2500));
    server.setMode(RestTestServer::Mode::Slow);
    enter(code);
    EXPECT_TRUE(node(PANEL + std::string("Confirm")).activeSelf()) << status();
    closePanel();
    server.setMode(RestTestServer::Mode::Hang);
    enter(code);
    EXPECT_EQ(status(), "データベースが応答しません。しばらくしてから、もう一度お試しください");
    server.setMode(RestTestServer::Mode::Normal);
    expectOwnSaveKept();
}

TEST_F(TransferTest, WithoutADatabaseNothingIsSent) {
    // None in the build (the default), and one the game may not send to.
    for (const char* url : {"", "http://example.invalid"}) {
        Options o = device(dir);
        o.cloud_url = url;
        start(o);
        run("wait-scene TITLE\nclick-text 引き継ぎ\nclick-text 引き継ぎコードを入力\nclick Enter/Code\ntype ABCD-EFGH-JKMN\n"
            "click Enter/Password\ntype pass1234\nclick-text 入力\n");
        EXPECT_EQ(status(), "この版ではデータベースが設定されていないため、引き継ぎは使えません") << url;
    }
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace ougon::test
