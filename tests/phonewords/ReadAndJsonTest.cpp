// Reading phonewords back into the number to dial, and the JSON of both
// commands' results, read back with a JSON parser.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/phonewords/PhonewordFixtures.h"

namespace {

using phonewords_test::ShippedWords;

TEST(ReadPhoneword, FormatsAndOverlongPhonewords) {
    struct Case {
        const char* input;
        const char* region;
        const char* text;
        const char* digits;
        const char* notDialled;
    };
    const Case cases[] = {
        {"1-800-GOT-JUNK", "US", "1-800-468-5865", "18004685865", ""},
        {"1-800-got-junk", "US", "1-800-468-5865", "18004685865", ""},
        {"+1 (800) FLOWERS", "DE", "+1 (800) 356 9377", "18003569377", ""},
        {"1.800.FLOWER.7", "US", "1.800.356.937.7", "18003569377", ""},
        {" 0800 FLOWERS ", "DE", "0800 3569377", "08003569377", ""},
        {"1-800-MATTRESS", "US", "1-800-628-8737", "18006288737", "S"},
        {"1-800-CONTACTS", "US", "1-800-266-8228", "18002668228", "S"},
        {"1-800-PAINTING-CO", "US", "1-800-724-6846", "18007246846", "GCO"},
        // What the input runs together is grouped as the number's country writes it.
        {"1800MATTRESS", "US", "1-800-628-8737", "18006288737", "S"},
        {"18004685865", "US", "1-800-468-5865", "18004685865", ""},
        {"+4420SWIM0958", "US", "+44 20 7946 0958", "442079460958", ""},
        {"FLOWERS-FOR-ALL", "US", "3569377-367", "3569377367", "ALL"},
        {"00 1 800 GOT JUNK NOW", "GB", "00 1 800 468 5865", "18004685865", "NOW"},
        // Digits are never dropped: a long number is as long as it is written.
        {"1-800-356-93770", "US", "1-800-356-93770", "180035693770", ""},
        // A number the library cannot place keeps all its letters.
        {"+999 FLOWERS-4-U", "US", "+999 3569377-4-8", "999356937748", ""},
    };
    for (const Case& c : cases) {
        phonewords::ReadResult result = phonewords::ReadPhoneword(c.input, c.region);
        EXPECT_EQ(result.error, "") << c.input;
        EXPECT_EQ(result.text, c.text) << c.input;
        EXPECT_EQ(result.digits, c.digits) << c.input;
        EXPECT_EQ(result.notDialled, c.notDialled) << c.input;
        if (*c.notDialled) {
            EXPECT_EQ(result.input.substr(result.notDialledAt, 1), std::string(c.notDialled, 1))
                << c.input;
        } else {
            EXPECT_EQ(result.notDialledAt, std::string::npos) << c.input;
        }
    }
    EXPECT_NE(phonewords::ReadPhoneword("1-800-GOT-JUNK?", "US").error, "");
    EXPECT_NE(phonewords::ReadPhoneword("", "US").error, "");
}

TEST(PhonewordJson, SpellResultsReadBack) {
    phonewords::SearchOptions options;
    options.region = "US";
    options.top = 3;
    phonewords::PhonewordSearch search(ShippedWords(), options);
    phonewords::SpellResult result = search.Spell("1-800-468-5865");
    std::string text = phonewords::SpellResultJson(result);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    nlohmann::json json = nlohmann::json::parse(text);
    EXPECT_EQ(json["input"], "1-800-468-5865");
    EXPECT_EQ(json["digits"], "18004685865");
    EXPECT_EQ(json["kept"], "+1 800");
    EXPECT_EQ(json["keptDigits"], 4);
    EXPECT_EQ(json["total"], result.total);
    EXPECT_FALSE(json.contains("note"));
    ASSERT_EQ(json["results"].size(), 3u);
    const nlohmann::json& first = json["results"][0];
    EXPECT_EQ(first["text"], "1-800-GOT-JUNK");
    EXPECT_EQ(first["score"], result.spellings[0].score);
    ASSERT_EQ(first["words"].size(), 2u);
    EXPECT_EQ(first["words"][0],
              nlohmann::json({{"position", 4}, {"length", 3}, {"word", "got"}, {"commonness", 9}}));
    EXPECT_EQ(first["words"][1]["word"], "junk");
    EXPECT_EQ(first["words"][1]["position"], 7);
    EXPECT_EQ(nlohmann::json::parse(phonewords::SpellingJson(result.spellings[0])), first);

    // A note, an error, and bytes that are not UTF-8 all come out as JSON.
    nlohmann::json unplaced = nlohmann::json::parse(SpellResultJson(search.Spell("356-9377")));
    EXPECT_TRUE(unplaced.contains("note"));
    EXPECT_EQ(unplaced["kept"], "");
    nlohmann::json bad = nlohmann::json::parse(SpellResultJson(search.Spell("12\"\\\xff")));
    EXPECT_TRUE(bad.contains("error"));
    EXPECT_EQ(bad["input"], "12\"\\\xEF\xBF\xBD");  // the byte 0xFF as U+FFFD
    EXPECT_FALSE(bad.contains("results"));
}

TEST(PhonewordJson, ReadResultsReadBack) {
    nlohmann::json json = nlohmann::json::parse(
        phonewords::ReadResultJson(phonewords::ReadPhoneword("1-800-MATTRESS", "US")));
    EXPECT_EQ(json, nlohmann::json({{"input", "1-800-MATTRESS"},
                                    {"text", "1-800-628-8737"},
                                    {"digits", "18006288737"},
                                    {"notDialled", "S"}}));
    // An entry that cannot be a phone number keeps what was written.
    EXPECT_EQ(
        nlohmann::json::parse(
            phonewords::ReadResultJson(phonewords::ReadPhoneword(" 1-800-GO? ", "US"))),
        nlohmann::json({{"input", "1-800-GO?"},
                        {"error", "'1-800-GO?' is not a phone number: '?' has no place in one"}}));
}

}  // namespace
