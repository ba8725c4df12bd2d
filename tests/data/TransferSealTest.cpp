// The transfer code's form and the sealed save: what a player may type, what opens and what does
// not (a wrong password, a changed byte or time, another code, an expired node, a node asking for
// an unbounded derivation).
#include <gtest/gtest.h>

#include <set>

#include "data/SaveCrypt.h"
#include "data/TransferCode.h"
#include "data/TransferSeal.h"

namespace ougon::test {
namespace {

TEST(TransferCodeTest, MadeCodesUseOnlyTheAlphabetAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string code = TransferCode::make();
        ASSERT_EQ(code.size(), TransferCode::LENGTH);
        for (const char c : code) EXPECT_NE(TransferCode::ALPHABET.find(c), std::string_view::npos) << code;
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 200u);
    for (const char c : std::string_view("0O1Il")) EXPECT_EQ(TransferCode::ALPHABET.find(c), std::string_view::npos) << c;
}

TEST(TransferCodeTest, TypedFormsAreAcceptedOrRefused) {
    const struct {
        const char* typed;
        const char* code;  // nullptr: refused
    } cases[] = {
        {"ABCD-EFGH-JKMN", "ABCDEFGHJKMN"},
        {"abcd efgh jkmn", "ABCDEFGHJKMN"},
        {" ABCDEFGHJKMN ", "ABCDEFGHJKMN"},
        {"ＡＢＣＤ－ＥＦＧＨ　ＪＫＭＮ", "ABCDEFGHJKMN"},  // full width, as a phone's keyboard may give
        {"ABCDーEFGHーJKMN", "ABCDEFGHJKMN"},                 // the long-vowel mark for a hyphen
        {"abcdefghjkml", "ABCDEFGHJKML"},                   // a lower-case l is the letter L
        {"ABCDEFGHJKM", nullptr},                           // one short
        {"ABCDEFGHJKMNP", nullptr},                         // one too many
        {"ABCDEFGHJKM0", nullptr},                          // 0 is not used
        {"ABCDEFGHJKMO", nullptr},                          // nor O
        {"ABCDEFGHJKM1", nullptr},
        {"ABCDEFGHJKMI", nullptr},
        {"ABCD/EFGH/JKMN", nullptr},
        {"ABCDEFGHJKMあ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto code = TransferCode::normalize(c.typed);
        if (c.code) EXPECT_EQ(code, std::optional<std::string>(c.code)) << c.typed;
        else EXPECT_EQ(code, std::nullopt) << c.typed;
    }
    EXPECT_EQ(TransferCode::grouped("ABCDEFGHJKMN"), "ABCD-EFGH-JKMN");
    EXPECT_EQ(TransferCode::logForm("ABCDEFGHJKMN"), "ABCD…");
}

class TransferSealTest : public ::testing::Test {
protected:
    const Clock::TimePoint now = Clock::TimePoint(std::chrono::seconds(1'800'000'000));
    const std::string save = "\xEF\xBB\xBFsave bytes\n";
    // The fewest rounds a node may ask for: the tests stay quick.
    nlohmann::json sealed(std::string_view code = "ABCDEFGHJKMN") const {
        return TransferSeal::seal(save, "ひみつ1234", code, now, TransferSeal::MIN_ROUNDS);
    }
    TransferSeal::Result openAt(const nlohmann::json& node, Clock::TimePoint at, std::string_view password = "ひみつ1234",
                                std::string_view code = "ABCDEFGHJKMN") const {
        return TransferSeal::open(node, password, code, at).result;
    }
};

TEST_F(TransferSealTest, OpensWithThePasswordUntilItExpires) {
    const nlohmann::json node = sealed();
    const TransferSeal::Opened opened = TransferSeal::open(node, "ひみつ1234", "ABCDEFGHJKMN", now);
    ASSERT_EQ(opened.result, TransferSeal::Result::Opened);
    EXPECT_EQ(opened.save_bytes, save);
    EXPECT_EQ(opened.issued_at, now);
    EXPECT_EQ(opened.expires_at, now + TransferSeal::LIFETIME);
    EXPECT_EQ(node["expires_at"].get<int64_t>() - node["issued_at"].get<int64_t>(), 30LL * 24 * 3600 * 1000);
    // The sealed text holds nothing of the save in the clear, and each seal draws a new salt.
    EXPECT_EQ(node.dump().find("save bytes"), std::string::npos);
    EXPECT_NE(sealed()["salt"], node["salt"]);

    EXPECT_EQ(openAt(node, now + TransferSeal::LIFETIME - std::chrono::seconds(1)), TransferSeal::Result::Opened);
    EXPECT_EQ(openAt(node, now + TransferSeal::LIFETIME), TransferSeal::Result::Expired);
    EXPECT_EQ(openAt(node, now, "ひみつ1235"), TransferSeal::Result::WrongPassword);
    EXPECT_EQ(openAt(node, now, "ひみつ1234", "ABCDEFGHJKMP"), TransferSeal::Result::WrongPassword);  // moved to another code
}

TEST_F(TransferSealTest, ChangedNodesDoNotOpen) {
    const nlohmann::json good = sealed();
    const auto changed = [&](auto edit) {
        nlohmann::json node = good;
        edit(node);
        return openAt(node, now);
    };
    std::string flipped = SaveCrypt::base64Decode(good["sealed"].get<std::string>());
    flipped[3] ^= 1;
    EXPECT_EQ(changed([&](auto& n) { n["sealed"] = SaveCrypt::base64Encode(flipped); }), TransferSeal::Result::WrongPassword);
    // A later expiry written in is noticed: the seal covers both times.
    EXPECT_EQ(changed([](auto& n) { n["expires_at"] = n["expires_at"].template get<int64_t>() + 1000; }),
              TransferSeal::Result::WrongPassword);
    EXPECT_EQ(changed([](auto& n) { n["issued_at"] = 0; }), TransferSeal::Result::WrongPassword);
    // Not of this form at all.
    const TransferSeal::Result malformed = TransferSeal::Result::Malformed;
    EXPECT_EQ(changed([](auto& n) { n["rounds"] = TransferSeal::MAX_ROUNDS + 1; }), malformed);  // minutes of work
    EXPECT_EQ(changed([](auto& n) { n["rounds"] = 1000; }), malformed);
    EXPECT_EQ(changed([](auto& n) { n["format"] = 2; }), malformed);
    EXPECT_EQ(changed([](auto& n) { n["kdf"] = "md5"; }), malformed);
    EXPECT_EQ(changed([](auto& n) { n["salt"] = "AAAA"; }), malformed);
    EXPECT_EQ(changed([](auto& n) { n["sealed"] = "not base64 !"; }), malformed);
    EXPECT_EQ(changed([](auto& n) { n["nonce"] = 5; }), malformed);
    EXPECT_EQ(changed([](auto& n) { n.erase("expires_at"); }), malformed);
    EXPECT_EQ(changed([](auto& n) { n["expires_at"] = -5; }), malformed);
    EXPECT_EQ(changed([](auto& n) { n = nlohmann::json::array(); }), malformed);
}

}  // namespace
}  // namespace ougon::test
