// The search's results: the well-known phonewords come out on top, the
// order and count agree with a plain enumeration of every spelling, every
// result spells the number it was asked for, and offensive words stay out.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "tests/phonewords/PhonewordFixtures.h"
#include "tests/support/WorkDir.h"

namespace {

using phoneword_testing::Digits;
using phoneword_testing::LoadSmall;
using phoneword_testing::ShippedWords;
using phonewords::KeepMode;
using phonewords::PhonewordSearch;
using phonewords::SearchOptions;
using phonewords::SpellResult;

SearchOptions Options(std::size_t top = 10, KeepMode keep = KeepMode::kPrefix) {
    SearchOptions options;
    options.region = "US";
    options.top = top;
    options.keep = keep;
    return options;
}

// Well-known vanity numbers, written as the number usually is, with the
// phoneword that should be among the first five; `first` marks those that
// must be the very first.
struct KnownPhoneword {
    const char* phoneword;
    bool first;
};
const KnownPhoneword kKnown[] = {
    {"1-800-FLOWERS", true},   {"1-800-GOT-JUNK", true},  {"1-800-DENTIST", true},
    {"1-800-PLUMBER", true},   {"1-800-COLLECT", true},   {"1-800-HOLIDAY", true},
    {"1-800-BATTERY", true},   {"1-800-DOCTORS", true},   {"1-800-QUIT-NOW", true},
    {"1-800-MY-APPLE", true},  {"1-800-DIVORCE", true},   {"1-800-JACKPOT", true},
    {"1-800-LAWYERS", true},   {"1-800-CARPETS", true},   {"1-800-WINDOWS", true},
    {"1-800-GO-GREEN", true},  {"1-800-TAX-HELP", true},  {"1-800-PAY-LESS", true},
    {"1-800-FIX-PIPE", true},  {"1-800-TRAVELS", true},   {"1-800-ROOFING", true},
    {"1-800-RENTALS", true},   {"1-800-MY-CLAIM", true},  {"1-800-CONTACT", true},
    {"1-800-PICK-UPS", false}, {"1-800-CASH-NOW", false}, {"1-800-HOT-TUBS", false},
    {"1-800-BUY-CARS", false}, {"1-800-NEW-HOME", false}, {"1-800-CALL-NOW", false},
    {"1-888-GOT-MILK", false}, {"1-800-SOS-HELP", false},
};

// 1-800-GOT-JUNK as the number is written: 1-800-468-5865.
std::string WrittenNumber(const std::string& phoneword) {
    std::string digits = Digits(phoneword);
    return digits.substr(0, 1) + "-" + digits.substr(1, 3) + "-" + digits.substr(4, 3) + "-" +
           digits.substr(7);
}

TEST(PhonewordSearch, WellKnownPhonewordsComeFirst) {
    PhonewordSearch search(ShippedWords(), Options(5));
    for (const KnownPhoneword& known : kKnown) {
        std::string number = WrittenNumber(known.phoneword);
        SpellResult result = search.Spell(number);
        std::vector<std::string> texts;
        for (const auto& spelling : result.spellings) texts.push_back(spelling.text);
        auto at = std::find(texts.begin(), texts.end(), known.phoneword);
        ASSERT_NE(at, texts.end()) << known.phoneword << " not among the first five of " << number;
        if (known.first) {
            EXPECT_EQ(at, texts.begin()) << number << " gave " << texts[0];
        }
    }
}

// Every spelling of `digits`, by brute force, ranked by the documented
// order; each as its (position, word) pairs.
using Words = std::vector<std::pair<std::size_t, std::string>>;
struct Ranked {
    int spelled = 0, words = 0, common = 0, crossings = 0;
    std::string letters;
    std::vector<bool> starts;
    Words list;
};

std::vector<Ranked> AllSpellings(const std::string& digits, const std::vector<bool>& groupBreak,
                                 const std::map<std::string, int>& allowed, std::size_t maxWords) {
    std::vector<Ranked> all;
    Ranked current;
    current.letters = digits;
    current.starts.assign(digits.size(), false);
    auto step = [&](auto&& self, std::size_t at) -> void {
        if (at == digits.size()) {
            if (current.words > 0 && static_cast<std::size_t>(current.words) <= maxWords)
                all.push_back(current);
            return;
        }
        self(self, at + 1);  // the digit stays a digit
        for (const auto& [word, commonness] : allowed) {
            if (at + word.size() > digits.size() || Digits(word) != digits.substr(at, word.size()))
                continue;
            Ranked saved = current;
            current.spelled += static_cast<int>(word.size());
            current.words += 1;
            current.common += commonness;
            for (std::size_t p = at + 1; p < at + word.size(); ++p)
                current.crossings += groupBreak[p];
            current.letters.replace(at, word.size(), word);
            current.starts[at] = true;
            current.list.emplace_back(at, word);
            self(self, at + word.size());
            current = saved;
        }
    };
    step(step, 0);
    std::sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(b.spelled, a.words, b.common, a.crossings, a.letters, b.starts) <
               std::tie(a.spelled, b.words, a.common, b.crossings, b.letters, a.starts);
    });
    for (Ranked& r : all) std::sort(r.list.begin(), r.list.end());
    return all;
}

class SmallDictionaryTest : public testing_support::WorkDirTest {};

TEST_F(SmallDictionaryTest, OrderAndCountAgreeWithEveryEnumeratedSpelling) {
    phoneword_testing::SmallData data;
    data.words = {"a",    "b",     "ad",    "be",  "bad",  "cad",  "abe",    "dab",  "add", "dad",
                  "bead", "beef",  "face",  "fad", "cafe", "aced", "deaf",   "dace", "bee", "fee",
                  "abed", "faded", "decaf", "Cab", "ca-b", "bad",  "efface", "dd",   "ee"};
    data.listed = {{"a", 9},   {"aced", 6},   {"ad", 9},   {"add", 8},  {"b", 3},     {"bad", 9},
                   {"be", 9},  {"bead", 8},   {"bee", 7},  {"beef", 6}, {"cad", 4},   {"cafe", 7},
                   {"dab", 4}, {"dace", 5},   {"dad", 9},  {"dd", 2},   {"deaf", 7},  {"decaf", 5},
                   {"ee", 9},  {"efface", 3}, {"face", 8}, {"fad", 5},  {"faded", 6}, {"fee", 8}};
    data.offensive = {"dace", "fee"};
    auto words = LoadSmall(data);
    ASSERT_TRUE(words);

    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        std::size_t length = round % 10 == 0 ? 10 : 1 + random() % 9;
        std::string number, digits;
        std::vector<bool> groupBreak;
        for (std::size_t i = 0; i < length; ++i) {
            bool separated = i > 0 && random() % 3 == 0;
            if (separated) number += '-';
            char digit = "2323231"[random() % 7];
            number += digit;
            digits += digit;
            groupBreak.push_back(separated);
        }
        // Now and then more than 255 places, past any one-byte index.
        const std::size_t top = round % 10 == 0 ? 400 : 8;
        SearchOptions options = Options(top, KeepMode::kNone);
        options.maxWords = 1 + random() % 4;
        options.allowOffensive = round % 2 == 1;

        // Words of a to z only; those not listed were added, so common.
        std::map<std::string, int> allowed;
        for (const std::string& word : data.words) {
            if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
            int commonness = phonewords::kMostCommon;
            for (const auto& [listed, level] : data.listed) {
                if (listed == word) commonness = level;
            }
            bool offensive = word == "dace" || word == "fee";
            if (offensive && !options.allowOffensive) continue;
            if (word.size() <= 2 && commonness < phonewords::kMostCommon) continue;
            allowed[word] = commonness;
        }
        std::vector<Ranked> expected = AllSpellings(digits, groupBreak, allowed, options.maxWords);

        SpellResult result = PhonewordSearch(words, options).Spell(number);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.total, expected.size()) << number;
        EXPECT_EQ(PhonewordSearch(words, options).Spell(number, false).total, expected.size());
        ASSERT_EQ(result.spellings.size(), std::min(top, expected.size())) << number;
        for (std::size_t k = 0; k < result.spellings.size(); ++k) {
            Words got;
            for (const auto& word : result.spellings[k].words)
                got.emplace_back(word.position, word.word);
            EXPECT_EQ(got, expected[k].list) << number << " result " << k;
            EXPECT_EQ(result.spellings[k].spelled, static_cast<std::size_t>(expected[k].spelled));
        }
    }
}

TEST_F(SmallDictionaryTest, ScoresOrderTheRanks) {
    phoneword_testing::SmallData data;
    data.words = {"bad", "cab", "ace", "bed", "face", "deface"};
    data.listed = {{"ace", 9}, {"bad", 9}, {"bed", 8}, {"cab", 2}, {"deface", 4}, {"face", 8}};
    auto words = LoadSmall(data);
    SpellResult result = PhonewordSearch(words, Options(20, KeepMode::kNone)).Spell("333-223");
    ASSERT_GE(result.spellings.size(), 3u);
    for (std::size_t k = 1; k < result.spellings.size(); ++k)
        EXPECT_GE(result.spellings[k - 1].score, result.spellings[k].score);
    // deface covers all six digits in one word, across the group break;
    // the separator inside it goes.
    EXPECT_EQ(result.spellings[0].text, "DEFACE");
    EXPECT_EQ(result.spellings[0].score, 6 * 10'000'000 + 98 * 100'000 + 4 * 100 + 98);
}

TEST(PhonewordSearch, EveryResultSpellsTheNumber) {
    std::mt19937 random(7);
    PhonewordSearch search(ShippedWords(), Options(10, KeepMode::kNone));
    for (int round = 0; round < 300; ++round) {
        std::string number;
        for (int i = 0; i < 11; ++i) number += static_cast<char>('0' + random() % 10);
        SpellResult result = search.Spell(number);
        ASSERT_EQ(result.error, "");
        for (const auto& spelling : result.spellings) {
            EXPECT_EQ(Digits(spelling.text), number) << spelling.text;
            // Positions count the digits after a leading "00".
            for (const auto& word : spelling.words)
                EXPECT_EQ(Digits(word.word), result.digits.substr(word.position, word.length))
                    << spelling.text << " " << word.word << "@" << word.position;
        }
    }
}

TEST(PhonewordSearch, NoOffensiveWordByDefault) {
    auto words = ShippedWords();
    std::set<std::string> offensive;
    for (std::size_t id = 0; id < words->size(); ++id) {
        if (words->word(static_cast<std::uint32_t>(id)).offensive)
            offensive.emplace(words->letters(static_cast<std::uint32_t>(id)));
    }
    ASSERT_GT(offensive.size(), 50u);
    ASSERT_TRUE(offensive.count("damn"));

    std::mt19937 random(99);
    PhonewordSearch search(words, Options(20, KeepMode::kNone));
    for (int round = 0; round < 2000; ++round) {
        std::string number;
        for (int i = 0; i < 10; ++i) number += static_cast<char>('2' + random() % 8);
        for (const auto& spelling : search.Spell(number).spellings) {
            for (const auto& word : spelling.words)
                ASSERT_EQ(offensive.count(word.word), 0u) << word.word << " in " << spelling.text;
        }
    }
    // They come in when allowed: damn is 3266.
    SearchOptions all = Options(50, KeepMode::kNone);
    all.allowOffensive = true;
    auto texts = [&](const SearchOptions& options) {
        std::set<std::string> out;
        for (const auto& s : PhonewordSearch(words, options).Spell("3266").spellings)
            out.insert(s.text);
        return out;
    };
    EXPECT_TRUE(texts(all).count("DAMN"));
    EXPECT_FALSE(texts(Options(50, KeepMode::kNone)).count("DAMN"));
}

TEST_F(SmallDictionaryTest, OptionsLimitTheResults) {
    phoneword_testing::SmallData data;
    data.words = {"a", "ab", "be", "bad", "cad", "zzz", "c", "adz"};
    data.listed = {{"a", 9}, {"ab", 8}, {"bad", 9}, {"be", 9}, {"c", 4}, {"cad", 4}};
    auto words = LoadSmall(data);

    SearchOptions one = Options(50, KeepMode::kNone);
    one.maxWords = 1;
    for (const auto& s : PhonewordSearch(words, one).Spell("223223").spellings)
        EXPECT_EQ(s.words.size(), 1u) << s.text;

    // Unlisted words count as added: common, also when short or rare-looking.
    SpellResult added = PhonewordSearch(words, Options(50, KeepMode::kNone)).Spell("999");
    ASSERT_FALSE(added.spellings.empty());
    EXPECT_EQ(added.spellings[0].text, "ZZZ");
    EXPECT_EQ(added.spellings[0].words[0].commonness, phonewords::kMostCommon);
    // ab (8) and c (4) are short and not among the most common: never used.
    for (const auto& s :
         PhonewordSearch(words, Options(50, KeepMode::kNone)).Spell("222").spellings) {
        for (const auto& w : s.words) EXPECT_TRUE(w.word != "ab" && w.word != "c") << s.text;
    }
    // Kept digits are never spelled.
    SearchOptions keep = Options(50, KeepMode::kDigits);
    keep.keepDigits = 3;
    for (const auto& s : PhonewordSearch(words, keep).Spell("223223").spellings) {
        EXPECT_EQ(s.text.substr(0, 3), "223") << s.text;
    }
    // Nothing to spell: no spelling, none counted.
    SpellResult none = PhonewordSearch(words, Options(50, KeepMode::kNone)).Spell("1010");
    EXPECT_EQ(none.total, 0u);
    EXPECT_TRUE(none.spellings.empty());
}

}  // namespace
