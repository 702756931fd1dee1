// How numbers written in the ways people write them are read: their digits,
// the kept prefix the phone-number library places, and the text of the
// best spelling, which keeps the input's own separators outside words and
// groups what the input runs together as the number's country writes it.

#include <gtest/gtest.h>

#include "tests/phonewords/PhonewordFixtures.h"
#include "tests/support/SavedEnvironment.h"

namespace {

using phonewords::KeepMode;
using phonewords::PhonewordSearch;
using phonewords::SearchOptions;
using phonewords_test::ShippedWords;

TEST(NumberFormats, KeptPartsAndTexts) {
    // `digits` is the whole number with letters turned into digits, and `keptDigits` says how many
    // of its leading digits stay unspelled. `kept` is the placed prefix in international form, so
    // its length can differ: for 08003569377 in DE four digits are kept, 0800, while `kept` reads
    // "+49 800". With kDigits, `kept` is simply those digits.
    struct Case {
        const char* input;
        const char* region;
        KeepMode keep;
        std::size_t keepDigits;
        const char* digits;
        std::size_t keptDigits;
        const char* kept;
        bool note;          // the library could not place the number
        const char* first;  // the best spelling's text
    };
    // Where the keep mode matters: kNone leaves 18003569377 unplaced, so the only separator is the
    // one before the word, "1800-FLOWERS". With six digits of 18004685865 kept, 180046 is fixed
    // and only 85865 can be spelled; GOT would need the kept 4 and 6, so the best is
    // "1-800-468-JUNK". A number that cannot be placed, such as 1-800-468-5865 in GB, keeps no
    // digits and gets a note, yet is still spelled with its own separators.
    const Case cases[] = {
        {"1-800-356-9377", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "1-800-FLOWERS"},
        {"+1 800 356 9377", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "+1 800 FLOWERS"},
        {"+1 800-356-9377", "DE", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "+1 800-FLOWERS"},
        {"001 800 356 9377", "DE", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "001 800 FLOWERS"},
        {"(800) 356-9377", "US", KeepMode::kPrefix, 0, "8003569377", 3, "+1 800", false,
         "(800) FLOWERS"},
        {"1.800.356.9377", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "1.800.FLOWERS"},
        {"1/800/356/9377", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "1/800/FLOWERS"},
        // Written without separators: grouped as the number's country writes it.
        {"18003569377", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "1-800-FLOWERS"},
        {"8003569377", "US", KeepMode::kPrefix, 0, "8003569377", 3, "+1 800", false, "800-FLOWERS"},
        {"+18003569377", "DE", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "+1-800-FLOWERS"},
        {"08003569377", "DE", KeepMode::kPrefix, 0, "08003569377", 4, "+49 800", false,
         "0800 FLOWERS"},
        {"+442079460958", "US", KeepMode::kPrefix, 0, "442079460958", 4, "+44 20", false,
         "+44 20 SWIM 0958"},
        // Spelled whole by choice, the number is not placed: its own groups only.
        {"18003569377", "US", KeepMode::kNone, 0, "18003569377", 0, "", false, "1800-FLOWERS"},
        {"1800356-9377", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "1-800-FLOWERS"},
        {"  1-800-FLOWERS ", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "1-800-FLOWERS"},
        {"1-800-flowers", "US", KeepMode::kPrefix, 0, "18003569377", 4, "+1 800", false,
         "1-800-FLOWERS"},
        {"1-800-468-5865", "GB", KeepMode::kPrefix, 0, "18004685865", 0, "", true,
         "1-800-GOT-JUNK"},
        {"0800 356 9377", "DE", KeepMode::kPrefix, 0, "08003569377", 4, "+49 800", false,
         "0800 FLOWERS"},
        {"+49 800 3569377", "US", KeepMode::kPrefix, 0, "498003569377", 5, "+49 800", false,
         "+49 800 FLOWERS"},
        {"+61 1300 356 937", "US", KeepMode::kPrefix, 0, "611300356937", 6, "+61 1300", false,
         "+61 1300 FLOWER"},
        {"+44 20 7946 0958", "US", KeepMode::kPrefix, 0, "442079460958", 4, "+44 20", false,
         "+44 20 SWIM 0958"},
        {"356-9377", "US", KeepMode::kPrefix, 0, "3569377", 0, "", true, "FLOWERS"},
        {"1-800-356-9377", "US", KeepMode::kDigits, 1, "18003569377", 1, "1", false,
         "1-800-FLOWERS"},
        {"1-800-356-9377", "US", KeepMode::kNone, 0, "18003569377", 0, "", false, "1-800-FLOWERS"},
        // Digits kept by choice are written in the number's groups.
        {"18003569377", "US", KeepMode::kDigits, 4, "18003569377", 4, "1800", false,
         "1-800-FLOWERS"},
        {"18004685865", "US", KeepMode::kDigits, 6, "18004685865", 6, "180046", false,
         "1-800-468-JUNK"},
        {"08003569377", "DE", KeepMode::kDigits, 4, "08003569377", 4, "0800", false,
         "0800 FLOWERS"},
    };
    for (const Case& c : cases) {
        SearchOptions options;
        options.region = c.region;
        options.keep = c.keep;
        options.keepDigits = c.keepDigits;
        options.top = 1;
        // A new search for each case, since region and keep mode are options given when the search
        // is made.
        phonewords::SpellResult result = PhonewordSearch(ShippedWords(), options).Spell(c.input);
        EXPECT_EQ(result.error, "") << c.input;
        EXPECT_EQ(result.digits, c.digits) << c.input;
        EXPECT_EQ(result.keptDigits, c.keptDigits) << c.input;
        EXPECT_EQ(result.kept, c.kept) << c.input;
        EXPECT_EQ(!result.note.empty(), c.note) << c.input;
        // Fatal, because the next line reads the first spelling and must not index an empty list.
        ASSERT_FALSE(result.spellings.empty()) << c.input;
        EXPECT_EQ(result.spellings[0].text, c.first) << c.input;
    }
}

// The digits with a space where a group of the placed number starts.
std::string Grouped(const std::string& digits, const std::vector<bool>& groupBreak) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A set flag at i means that a group starts at digit i. The flags may be fewer than the
        // digits, and digits past their end start no group. For 61132227, flags at 4 and 6 give
        // "6113 22 27".
        if (i < groupBreak.size() && groupBreak[i]) text += ' ';
        text += digits[i];
    }
    return text;
}

TEST(NumberFormats, ServiceNumbersKeepTheirPrefix) {
    // Parsing and placing are called directly here, without a word search. `grouped` follows the
    // country's way of writing and not the spaces typed: "13 2227" and "132227" both come out as
    // "13 22 27". A country code is not split from the group after it, and it counts in
    // `keptDigits`, so "+61 13 2227" keeps four.
    struct Case {
        const char* input;
        const char* region;
        std::size_t keptDigits;  // 0: not placed
        const char* kept;
        const char* grouped;
    };
    const Case cases[] = {
        {"13 2227", "AU", 2, "+61 13", "13 22 27"},
        {"132227", "AU", 2, "+61 13", "13 22 27"},
        {"+61 13 2227", "US", 4, "+61 13", "6113 22 27"},
        {"1300 356 937", "AU", 4, "+61 1300", "1300 356 937"},
        {"+61 1800 787 653", "GB", 6, "+61 1800", "611800 787 653"},
        {"0800 362 468", "NZ", 4, "+64 800", "0800 362 468"},
        {"0800 942 8787", "NZ", 4, "+64 800", "0800 942 8787"},
        {"+64 508 828 865", "US", 5, "+64 508", "64508 828 865"},
        {"0800 1111", "GB", 4, "+44 800", "0800 1111"},
        {"0800 123 4567", "GB", 4, "+44 800", "0800 123 4567"},
        {"+44 800 123 4567", "AU", 5, "+44 800", "44800 123 4567"},
        // Another country's form, and too short to be a 13 number.
        {"13 2227", "US", 0, "", "132227"},
        {"+61 13 22", "US", 0, "", "611322"},
    };
    for (const Case& c : cases) {
        phonewords::PhoneInput input;
        // Placing works on the parsed digits, so an entry that does not parse ends the test here.
        ASSERT_TRUE(phonewords::ParsePhoneInput(c.input, input).ok()) << c.input;
        phonewords::NumberPlace place = phonewords::PlaceNumber(input, c.region);
        // A placed number always has a kept prefix in these cases, so a count of 0 stands for a
        // number that is not placed, with an empty `kept` and no group breaks.
        EXPECT_EQ(place.placed, c.keptDigits > 0) << c.input;
        EXPECT_EQ(place.keptDigits, c.keptDigits) << c.input;
        EXPECT_EQ(place.kept, c.kept) << c.input;
        EXPECT_EQ(Grouped(input.digits, place.groupBreak), c.grouped) << c.input;
    }
}

TEST(NumberFormats, ServiceNumbersPlacedByTheLocalesCountry) {
    struct Case {
        const char* lang;
        const char* input;
        const char* kept;
    };
    const Case cases[] = {
        {"en_AU.UTF-8", "13 2227", "13"},
        {"en_NZ.UTF-8", "0800 362 468", "0800"},
        {"en_GB.UTF-8", "0800 123 4567", "0800"},
    };
    const support_test::SavedEnvironment saved({"LC_ALL", "LANG", "LC_TELEPHONE"});
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_TELEPHONE");
    for (const Case& c : cases) {
        ::setenv("LANG", c.lang, 1);
        SearchOptions options;  // no region: the locale's
        // Several spellings are asked for, so that the kept prefix is checked on the runners-up as
        // well as on the best.
        options.top = 5;
        phonewords::SpellResult result = PhonewordSearch(ShippedWords(), options).Spell(c.input);
        // These prefixes are written without separators, so the length of the text equals the
        // number of digits: 2 for "13", 4 for "0800".
        EXPECT_EQ(result.keptDigits, std::string(c.kept).size()) << c.lang;
        ASSERT_FALSE(result.spellings.empty()) << c.lang;
        // With a start position of 0, rfind can match only at the very beginning, so 0 means that
        // the text starts with the prefix.
        for (const phonewords::Spelling& spelling : result.spellings)
            EXPECT_EQ(spelling.text.rfind(c.kept, 0), 0u) << c.lang << ": " << spelling.text;
    }
}

TEST(NumberFormats, WhatCannotBeAPhoneNumber) {
    struct Case {
        const char* input;
        const char* message;  // a part of the message
    };
    // Letters count towards the limit of fifteen as the digits they stand for: "+1 800 FLOWERS
    // 12345" has 1 + 3 + 7 + 5 = 16. A plus is accepted only in front, so "+" alone merely lacks
    // digits while "1+800" is refused for the sign itself.
    const Case cases[] = {
        {"", "an empty entry"},
        {"   ", "an empty entry"},
        {"1-800-FLOWERS!", "'!' has no place in one"},
        {"1-800_356", "'_' has no place in one"},
        {"+", "it has no digits"},
        {"(-)", "it has no digits"},
        {"1234567890123456", "it has 16 digits, and at most 15 fit"},
        {"+1 800 FLOWERS 12345", "it has 16 digits"},
        {"1+800", "'+' has no place in one"},
        {"caf\xc3\xa9", "has no place in one"},
    };
    SearchOptions options;
    options.region = "US";
    // One search serves all the entries, so a refused one must leave nothing behind that affects
    // the next.
    PhonewordSearch search(ShippedWords(), options);
    for (const Case& c : cases) {
        phonewords::SpellResult result = search.Spell(c.input);
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << "'" << c.input << "': " << result.error;
        // An entry that is refused gives an error and no spellings at all.
        EXPECT_TRUE(result.spellings.empty());
    }
    // Fifteen digits fit, with or without the international prefix.
    EXPECT_EQ(search.Spell("123456789012345").error, "");
    // Seventeen digits are typed here, but the leading 00 is the international prefix and does not
    // count towards the fifteen.
    EXPECT_EQ(search.Spell("00 123456789012345").error, "");
}

TEST(NumberFormats, RegionFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* region;
    };
    // An empty LC_ALL counts as not set, so LANG decides; when it has a value it wins, as de_DE
    // does over en_GB. A locale without a country, or with an unknown one such as QQ, falls back
    // to US. The country may be in lower case: fr_ca gives CA.
    const Case cases[] = {
        {"", "en_GB.UTF-8", "GB"}, {"de_DE.UTF-8", "en_GB.UTF-8", "DE"},
        {"", "C.UTF-8", "US"},     {"", "", "US"},
        {"", "xx_QQ", "US"},       {"", "fr_ca", "CA"},
    };
    const support_test::SavedEnvironment saved({"LC_ALL", "LANG", "LC_TELEPHONE"});
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LANG", c.lang, 1);
        ::unsetenv("LC_TELEPHONE");
        // The environment changes on every pass, so DefaultRegion has to read it anew at each
        // call; a remembered first answer would fail here.
        EXPECT_EQ(phonewords::DefaultRegion(), c.region) << c.lcAll << " " << c.lang;
    }
    EXPECT_TRUE(phonewords::KnownRegion("AU"));
    // ZZ has the right form but is no region the library knows, and USA is a three-letter code
    // where two letters are expected.
    EXPECT_FALSE(phonewords::KnownRegion("ZZ"));
    EXPECT_FALSE(phonewords::KnownRegion("USA"));
}

}  // namespace
