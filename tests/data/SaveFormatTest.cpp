/*
 * Pins the save format byte for byte, from the text of single values to the encrypted file. A
 * SaveMap becomes JSON with parallel lists of keys and values, which is zero-padded, encrypted
 * with AES, written as Base64 and placed between a byte order mark and a line feed. Decoding goes
 * the other way and answers malformed input with SaveFormatError. The fixed ciphertexts catch
 * changes a round trip would miss, such as a different key used on both sides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/PlayerRecords.h"
#include "data/RecordJson.h"
#include "data/SaveCrypt.h"
#include "data/SaveFile.h"
#include "data/SaveValues.h"

namespace ougon {
namespace {

// Cross-checked with: openssl enc -aes-128-cbc -nopad -K <key hex> -iv <iv hex> on the
// zero-padded plaintext.
constexpr const char* kPlain52 = R"({"keys":["play_time","gold"],"values":["42","1500"]})";
// The 52 bytes are padded to 64, four AES blocks. 64 leaves a remainder of 1 when divided by 3,
// hence the == at the end.
constexpr const char* kCipher52 = "Lo3TPvsMSWbEYHkbTvV/SNEZLBpju0+zXWTLSZnrKoPP1GVRylkJYWhIkeS0w3+XiR2TrMEr7rIwWspthHPKvQ==";
constexpr const char* kPlain32 = R"({"keys":["abcd"],"values":["1"]})";
constexpr const char* kCipher32 = "cRTpmZtV2IDtwUdYunB7m1gxusZVN+zgb41q/NlKFgg=";
// The JSON of an empty map still holds two empty lists, 23 bytes, so it pads to 32 bytes and not
// to nothing.
constexpr const char* kCipherEmpty = "fWIKR6qbHpwLzAj5Wfoq420qIfM0w1FM4zTDPoAjEFs=";

TEST(SaveFormat, KnownPlaintextAndCiphertext) {
    SaveMap map;
    // Insertion order is part of the format: play_time stays ahead of gold, which a sorted map
    // would reverse.
    map["play_time"] = "42";
    map["gold"] = "1500";
    EXPECT_EQ(SaveFile::toPlaintext(map), kPlain52);
    EXPECT_EQ(SaveFile::encode(map), std::string("\xEF\xBB\xBF") + kCipher52 + "\n");
    EXPECT_EQ(SaveFile::decode(SaveFile::encode(map)), map);
    EXPECT_EQ(SaveFile::encode(SaveMap{}), std::string("\xEF\xBB\xBF") + kCipherEmpty + "\n");

    // Decrypt keeps the zero padding: 52 bytes of JSON in 64 bytes of plaintext.
    const std::string padded = SaveCrypt::Decrypt(kCipher52);
    ASSERT_EQ(padded.size(), 64u);
    EXPECT_EQ(padded.substr(0, 52), kPlain52);
    EXPECT_EQ(padded.substr(52), std::string(12, '\0'));
}

TEST(SaveFormat, WholeBlocksGetNoPaddingBlock) {
    // 32 bytes fill two blocks exactly and stay 32. Padding in the PKCS#7 style would add a third
    // block here.
    EXPECT_EQ(SaveCrypt::Encrypt(kPlain32), kCipher32);
    EXPECT_EQ(SaveCrypt::Decrypt(kCipher32), kPlain32);
}

TEST(SaveFormat, Base64OfEveryLastGroupsLength) {
    using namespace std::literals;
    // The sv literals carry their length, so the zero byte in the last case counts as data.
    const struct {
        std::string_view bytes;
        const char* text;
    } cases[] = {{""sv, ""},          {"f"sv, "Zg=="},         {"fo"sv, "Zm8="},        {"foo"sv, "Zm9v"},
                 {"foob"sv, "Zm9vYg=="}, {"fooba"sv, "Zm9vYmE="}, {"foobar"sv, "Zm9vYmFy"}, {"\xff\xfe\0"sv, "//4A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveCrypt::base64Encode(c.bytes), c.text);
        EXPECT_EQ(SaveCrypt::base64Decode(c.text), c.bytes);
    }
    // In turn: data after padding, a lone character that holds only 6 bits, a character outside
    // the alphabet, and an unfinished group.
    for (const char* bad : {"Zg=a", "Z===", "Zm9v!A==", "Zm9"})
        EXPECT_THROW(SaveCrypt::base64Decode(bad), SaveFormatError) << bad;
}

TEST(SaveFormat, DecodingIgnoresWhiteSpaceAndAcceptsNoBom) {
    // The white space lands in the middle of a group, so it has to be dropped before the text is
    // split into fours.
    const std::string spaced = std::string(kCipher52).insert(20, "\r\n ").append("\n\n");
    EXPECT_EQ(SaveFile::decodeToPlaintext(spaced), kPlain52);
}

TEST(SaveFormat, PairsKeysWithValuesAndEscapes) {
    // Pairing stops at the shorter list: c has no value and is dropped, and a surplus value is
    // dropped in the same way below.
    const SaveMap map = SaveFile::parsePlaintext(R"({"keys":["a","b","c"],"values":["1","say \"hi\""]})");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("b"), "say \"hi\"");
    EXPECT_FALSE(map.contains("c"));
    EXPECT_EQ(SaveFile::toPlaintext(map), R"({"keys":["a","b"],"values":["1","say \"hi\""]})");
    EXPECT_EQ(SaveFile::parsePlaintext(R"({"keys":["a"],"values":["1","2"]})").size(), 1u);
}

TEST(SaveFormat, TheTextIsWhatTheJsonWriterWrites) {
    // toPlaintext writes the text itself; every kind of character must come out as the JSON
    // writer would write it.
    const std::vector<std::string> texts = {
        "", "plain", "say \"hi\"", "back\\slash", "{\"no\":1,\"lv\":5}", "tab\tnew\nline\r", std::string("nul\0x", 5),
        "\x01\x1f", "del\x7f", "黄金", "bad \xff utf-8", "2024/06/11 9:05:00",
    };
    SaveMap map;
    nlohmann::ordered_json keys = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array();
    for (size_t i = 0; i < texts.size(); ++i) {
        // The index keeps the keys distinct and lets each text appear in a key as well as in a
        // value, so both lists are checked for escaping.
        map[texts[i] + std::to_string(i)] = texts[i];
        keys.push_back(texts[i] + std::to_string(i));
        values.push_back(texts[i]);
    }
    nlohmann::ordered_json object;
    object["keys"] = keys;
    object["values"] = values;
    EXPECT_EQ(SaveFile::toPlaintext(map), object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

TEST(SaveFormat, UnreadableBytesAreFormatErrors) {
    // The cases go deeper step by step. Those made with encodePlaintext decrypt correctly and so
    // reach the JSON checks: wrong shape, a missing list, a key that is no string, a repeated key,
    // invalid UTF-8. The deeply nested ones must end in an exception and not in an exhausted
    // stack.
    const std::string cases[] = {
        "",
        "\xEF\xBB\xBF\n",
        "not base64 at all!",
        "QUJD",                                          // 3 bytes: not whole AES blocks
        SaveCrypt::base64Encode(std::string(16, 'x')),   // decrypts to garbage
        SaveFile::encodePlaintext("[1,2]"),
        SaveFile::encodePlaintext(R"({"keys":["a"]})"),
        SaveFile::encodePlaintext(R"({"keys":[1],"values":["1"]})"),
        SaveFile::encodePlaintext(R"({"keys":["a","a"],"values":["1","2"]})"),
        SaveFile::encodePlaintext("{\"keys\":[\"\xff\"],\"values\":[\"1\"]}"),
        // Nested 120 000 deep: 240 KB, far under the size limit.
        SaveFile::encodePlaintext(R"({"keys":["a"],"values":["1"],"x":)" + std::string(120'000, '[') +
                                  std::string(120'000, ']') + "}"),
        SaveFile::encodePlaintext(R"({"keys":)" + std::string(120'000, '[') + std::string(120'000, ']') + "}"),
    };
    for (const std::string& bytes : cases) EXPECT_THROW(SaveFile::decode(bytes), SaveFormatError) << bytes;
}

TEST(SaveValues, RealsKeepSevenSignificantDigits) {
    struct Case { float value; const char* text; };
    // The table covers both switches to exponent form: 9999999 still fits seven digits while
    // 10000000 does not, and 0.00001 stays plain while 0.000001 becomes 1E-06.
    const Case cases[] = {
        {0.5f, "0.5"},          {1.f, "1"},                {0.f, "0"},               {-12.25f, "-12.25"},
        {123.4567f, "123.4567"}, {90.123456f, "90.12346"}, {1.f / 3.f, "0.3333333"}, {1234567.f, "1234567"},
        {9999999.f, "9999999"}, {10000000.f, "1E+07"},     {12345678.f, "1.234568E+07"},
        {0.0001f, "0.0001"},    {0.00001f, "0.00001"},     {0.000001f, "1E-06"},      {1.5e-6f, "1.5E-06"},
        {3e38f, "3E+38"},       {INFINITY, "Infinity"},    {-INFINITY, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveValues::formatFloat(c.value), c.text);
        const auto back = SaveValues::parseFloat(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        // Compared with the reread text and not with c.value, because seven digits can lose part
        // of a float: 12345678 is written as 1.234568E+07, which reads back as 12345680.
        EXPECT_FLOAT_EQ(*back, std::stof(SaveValues::formatFloat(c.value))) << c.text;
    }
    // Kept out of the table because NaN equals nothing, itself included, so the comparison above
    // would fail.
    EXPECT_EQ(SaveValues::formatFloat(NAN), "NaN");
    for (const char* bad : {"", "abc", "1.5x", "1,5", "--1"}) EXPECT_FALSE(SaveValues::parseFloat(bad)) << bad;
}

TEST(SaveValues, IntegersParseStrictly) {
    EXPECT_EQ(SaveValues::formatInt(-12), "-12");
    EXPECT_EQ(SaveValues::parseInt("-12"), -12);
    EXPECT_EQ(SaveValues::parseInt(" 7 "), 7);
    EXPECT_EQ(SaveValues::parseInt("+7"), 7);
    // 2147483648 is one above the largest 32-bit int and is refused, not wrapped to a negative
    // number.
    for (const char* bad : {"", "x", "1.0", "2147483648", "1 2"}) EXPECT_FALSE(SaveValues::parseInt(bad)) << bad;
}

TEST(RecordText, FieldsInDeclarationOrder) {
    EXPECT_EQ(recordToText(FacilityData{3, 12}), R"({"no":3,"lv":12})");
    EXPECT_EQ(recordToText(MissionData{5, true, true, false}),
              R"({"no":5,"display_flag":true,"achieve_flag":true,"reward_flag":false})");
    EXPECT_EQ(recordToText(SkillData{2, 0, 345}), R"({"count":2,"do_time":0,"reset_time":345})");
}

TEST(RecordText, ReadingMatchesMembersByName) {
    const auto f = recordFromJson<FacilityData>(nlohmann::ordered_json::parse(R"({"lv":12,"extra":1,"no":3})"));
    EXPECT_EQ(f.no, 3);
    EXPECT_EQ(f.lv, 12);
    const auto partial = recordFromJson<FacilityData>(nlohmann::ordered_json::parse(R"({"no":3})"));
    EXPECT_EQ(partial.lv, 0);
    const auto mistyped = recordFromJson<MissionData>(
        nlohmann::ordered_json::parse(R"({"no":"5","display_flag":1,"achieve_flag":true,"reward_flag":null})"));
    // A member of the wrong type falls back to its default on its own: "5" is not taken as a
    // number nor 1 as a bool, while achieve_flag beside them is still read.
    EXPECT_EQ(mistyped.no, 0);
    EXPECT_FALSE(mistyped.display_flag);
    EXPECT_TRUE(mistyped.achieve_flag);
    const auto too_big = recordFromJson<SkillData>(nlohmann::ordered_json::parse(R"({"count":4294967296,"do_time":-1})"));
    // 4294967296 is 2^32 and too big for the field, so it reads as 0 without affecting do_time.
    EXPECT_EQ(too_big.count, 0);
    EXPECT_EQ(too_big.do_time, -1);
}

}  // namespace
}  // namespace ougon
