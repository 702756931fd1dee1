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

using phonewords::KeepMode;
using phonewords::PhonewordSearch;
using phonewords::SearchOptions;
using phonewords::SpellResult;
using phonewords_test::Digits;
using phonewords_test::LoadSmall;
using phonewords_test::ShippedWords;

SearchOptions Options(std::size_t top = 10, KeepMode keep = KeepMode::kPrefix) {
    SearchOptions options;
    options.region = "US";
    options.top = top;
    options.keep = keep;
    return options;
}

// Well-known vanity numbers, written as the number usually is, with the
// phoneword that should be among the first five (or `within` places);
// `first` marks those that must be the very first.
struct KnownPhoneword {
    const char* phoneword;
    bool first;
    std::size_t within = 5;
};
const KnownPhoneword kKnown[] = {
    {"1-800-FLOWERS", true},   {"1-800-GOT-JUNK", true},      {"1-800-DENTIST", true},
    {"1-800-PLUMBER", true},   {"1-800-COLLECT", true},       {"1-800-HOLIDAY", true},
    {"1-800-BATTERY", true},   {"1-800-DOCTORS", true},       {"1-800-QUIT-NOW", true},
    {"1-800-MY-APPLE", true},  {"1-800-DIVORCE", true},       {"1-800-JACKPOT", true},
    {"1-800-LAWYERS", true},   {"1-800-CARPETS", true},       {"1-800-WINDOWS", true},
    {"1-800-GO-GREEN", false}, {"1-800-TAX-HELP", false},     {"1-800-PAY-LESS", false},
    {"1-800-FIX-PIPE", false}, {"1-800-TRAVELS", true},       {"1-800-ROOFING", true},
    {"1-800-RENTALS", true},   {"1-800-MY-CLAIM", true},      {"1-800-CONTACT", true},
    {"1-800-PICK-UPS", false}, {"1-800-CASH-NOW", true},      {"1-800-HOT-TUBS", true},
    {"1-800-BUY-CARS", false}, {"1-800-NEW-HOME", false},     {"1-800-CALL-NOW", true},
    {"1-888-GOT-MILK", true},  {"1-800-SOS-HELP", false, 10},
};

// 1-800-GOT-JUNK as the number is written: 1-800-468-5865.
std::string WrittenNumber(const std::string& phoneword) {
    std::string digits = Digits(phoneword);
    return digits.substr(0, 1) + "-" + digits.substr(1, 3) + "-" + digits.substr(4, 3) + "-" +
           digits.substr(7);
}

TEST(PhonewordSearch, WellKnownPhonewordsComeFirst) {
    PhonewordSearch search(ShippedWords(), Options(10));
    for (const KnownPhoneword& known : kKnown) {
        std::string number = WrittenNumber(known.phoneword);
        SpellResult result = search.Spell(number);
        // The same letters and digits are the same phoneword, hyphens or not.
        auto letters = [](std::string text) {
            std::erase(text, '-');
            return text;
        };
        std::vector<std::string> texts;
        for (const auto& spelling : result.spellings) {
            if (texts.size() < known.within) texts.push_back(letters(spelling.text));
        }
        auto at = std::find(texts.begin(), texts.end(), letters(known.phoneword));
        ASSERT_NE(at, texts.end())
            << known.phoneword << " not among the first " << known.within << " of " << number;
        if (known.first) {
            EXPECT_EQ(at, texts.begin()) << number << " gave " << texts[0];
        }
    }
}

// The first result for a number of each kind the score has a part for.
TEST(PhonewordSearch, FirstResultOfEachKind) {
    const struct {
        const char* kind;
        const char* number;
        const char* first;
    } cases[] = {
        {"kept group", "18006624357", "1-800-662-HELP"},
        {"kept digit at the end", "18008648331", "1-800-UNITED-1"},
        {"kept number", "18008291040", "1-800-TAX-1040"},
        {"2 as to, and a name", "18002726232", "1-800-2-RAMADA"},
        {"4 as for", "18004737247", "1-800-4-REPAIR"},
        {"4 as for", "18004246423", "1-800-4-CHOICE"},
        {"name", "18006682746", "1-800-ONTARIO"},
        {"brand", "18002662278", "1-800-COMCAST"},
        {"brand of the list of brand names", "18005382583", "1-800-JETBLUE"},
        {"brand of the list of brand names", "18003973342", "1-800-EXPEDIA"},
        {"acronym as common as written text uses it", "18776698724", "1-877-NOW-USCG"},
        {"name and a kept digit", "18887643771", "1-888-ROGERS-1"},
        {"short word", "18002373239", "1-800-BE-READY"},
        {"phrase", "18002279274", "1-800-CAR-WASH"},
        {"phrase", "18007338273", "1-800-RED-TAPE"},
        {"hotline", "18007848669", "1-800-QUIT-NOW"},
        {"hotline", "18007842433", "1-800-SUICIDE"},
        {"two words", "18004685865", "1-800-GOT-JUNK"},
        {"one word", "18003569377", "1-800-FLOWERS"},
        {"United Kingdom", "+44 800 356 9377", "+44 800 FLOWERS"},
        {"New Zealand", "+64 800 356 9377", "+64 800 FLOWERS"},
        {"Australia", "+61 13 2227", "+61 13 CABS"},
    };
    // Compared as letters and digits: how the number is laid out is not
    // the ranking's.
    auto plain = [](std::string text) {
        std::erase_if(text, [](char c) { return c == '-' || c == ' '; });
        return text;
    };
    PhonewordSearch search(ShippedWords(), Options(1));
    for (const auto& c : cases) {
        SpellResult result = search.Spell(c.number);
        ASSERT_FALSE(result.spellings.empty()) << c.number;
        EXPECT_EQ(plain(result.spellings[0].text), plain(c.first)) << c.kind;
    }
    // Two harmless words that join into a profanity ("push" and "it") are
    // left out by default, and come first when offensive words are allowed.
    SearchOptions all = Options(1, KeepMode::kNone);
    all.allowOffensive = true;
    EXPECT_EQ(PhonewordSearch(ShippedWords(), all).Spell("787448").spellings.at(0).text, "PUSH-IT");
    EXPECT_EQ(PhonewordSearch(ShippedWords(), Options(1, KeepMode::kNone))
                  .Spell("787448")
                  .spellings.at(0)
                  .text,
              "SUSHI-8");
}

// Every spelling of `digits`, by brute force, scored as Score.h documents
// and in the documented order; each as its (position, word) pairs, and
// whether the filter of offensive joins takes it out.
using Words = std::vector<std::pair<std::size_t, std::string>>;
struct Ranked {
    std::int64_t score = 0;
    std::string letters;
    std::size_t words = 0;
    std::uint32_t starts = 0;
    Words list;
    bool offensiveJoin = false;
};

struct Model {
    std::map<std::string, int> cost;  // the words that may be used
    std::set<std::pair<std::string, std::string>> phrases;
    std::set<std::string> offensive;
};

Ranked Score(const std::string& digits, const std::vector<bool>& groupBreak, const Model& model,
             const Words& list) {
    const phonewords::ScoreModel& m = phonewords::kScoreModel;
    Ranked r;
    r.list = list;
    r.words = list.size();
    r.letters = digits;
    std::vector<int> owner(digits.size(), -1);
    for (std::size_t k = 0; k < list.size(); ++k) {
        const auto& [at, word] = list[k];
        r.letters.replace(at, word.size(), word);
        r.starts |= 1u << (15 - at);
        r.score -= model.cost.at(word) + m.boundary;
        for (std::size_t p = at; p < at + word.size(); ++p) {
            owner[p] = static_cast<int>(k);
            if (p > at && groupBreak[p]) r.score -= m.crossing;
        }
    }
    r.score += m.boundary;
    // Runs of kept digits, by where they stand.
    for (std::size_t i = 0; i < digits.size();) {
        if (owner[i] >= 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < digits.size() && owner[j] < 0) ++j;
        bool ownGroup = (i == 0 || groupBreak[i]) && (j == digits.size() || groupBreak[j]);
        phonewords::RunPlace place = ownGroup ? phonewords::RunPlace::kGroup
                                     : (i == 0 || j == digits.size())
                                         ? phonewords::RunPlace::kEnd
                                         : phonewords::RunPlace::kMiddle;
        r.score += phonewords::RunPoints(digits.substr(i, j - i), place);
        i = j;
    }
    // Phrases of neighbouring words, each word in one, the earlier first.
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
        bool neighbours = list[k].first + list[k].second.size() == list[k + 1].first;
        if (neighbours && model.phrases.count({list[k].second, list[k + 1].second})) {
            r.score += m.phrase;
            ++k;
        }
    }
    // An offensive word in the letters that is not inside one word.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        for (const std::string& bad : model.offensive) {
            if (r.letters.compare(i, bad.size(), bad) != 0) continue;
            if (owner[i] < 0 || owner[i + bad.size() - 1] != owner[i]) r.offensiveJoin = true;
        }
    }
    return r;
}

std::vector<Ranked> AllSpellings(const std::string& digits, const std::vector<bool>& groupBreak,
                                 const Model& model, std::size_t maxWords) {
    std::vector<Ranked> all;
    Words current;
    auto step = [&](auto&& self, std::size_t at) -> void {
        if (at == digits.size()) {
            if (!current.empty() && current.size() <= maxWords)
                all.push_back(Score(digits, groupBreak, model, current));
            return;
        }
        self(self, at + 1);  // the digit stays a digit
        for (const auto& [word, cost] : model.cost) {
            if (at + word.size() > digits.size() || Digits(word) != digits.substr(at, word.size()))
                continue;
            current.emplace_back(at, word);
            self(self, at + word.size());
            current.pop_back();
        }
    };
    step(step, 0);
    std::sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(b.score, a.letters, a.words, b.starts) <
               std::tie(a.score, b.letters, b.words, a.starts);
    });
    return all;
}

class SmallDictionaryTest : public support_test::WorkDirTest {};

TEST_F(SmallDictionaryTest, OrderAndCountAgreeWithEveryEnumeratedSpelling) {
    phonewords_test::SmallData data;
    data.words = {"a",    "b",     "ad",    "be",  "bad",  "cad",  "abe",    "dab",  "add", "dad",
                  "bead", "beef",  "face",  "fad", "cafe", "aced", "deaf",   "dace", "bee", "fee",
                  "abed", "faded", "decaf", "Cab", "ca-b", "bad",  "efface", "dd",   "ee"};
    data.listed = {{"a", 165},    {"aced", 620}, {"ad", 380},    {"add", 420},  {"b", 450},
                   {"bad", 300},  {"be", 250},   {"bead", 560},  {"bee", 480},  {"beef", 500},
                   {"cad", 700},  {"cafe", 520}, {"dab", 690},   {"dace", 800}, {"dad", 330},
                   {"dd", 800},   {"deaf", 540}, {"decaf", 650}, {"ee", 300},   {"efface", 780},
                   {"face", 380}, {"fad", 600},  {"faded", 590}, {"fee", 450}};
    data.names = {{"deb", 560}, {"cab", 480}};
    data.phrases = {{"bad", "face"}, {"bee", "fad"}, {"a", "bee"}, {"dad", "deb"}, {"deb", "cab"}};
    // Two offensive words of the dictionaries, and two that only joins
    // spell ("add" + "a", "bee" + "fad").
    data.offensive = {"dace", "fee", "adda", "efa"};
    auto words = LoadSmall(data);
    ASSERT_TRUE(words);

    std::mt19937 random(12);
    for (int round = 0; round < 400; ++round) {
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

        // Words of a to z only; those not listed were added, so common;
        // short words only when common enough.
        Model model;
        for (const std::string& word : data.words) {
            if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
            int cost = phonewords::kAddedWordCost;
            for (const auto& [listed, listedCost] : data.listed) {
                if (listed == word) cost = listedCost;
            }
            bool offensive = word == "dace" || word == "fee";
            if (offensive && !options.allowOffensive) continue;
            if (word.size() <= 2 && cost > 700) continue;
            model.cost[word] = cost;
        }
        for (const auto& [name, cost] : data.names)
            model.cost[name] = cost - phonewords::kScoreModel.name;
        model.phrases.insert(data.phrases.begin(), data.phrases.end());
        if (!options.allowOffensive) model.offensive = {"dace", "fee", "adda", "efa"};
        std::vector<Ranked> all = AllSpellings(digits, groupBreak, model, options.maxWords);
        std::vector<Ranked> expected;
        for (const Ranked& r : all) {
            if (!r.offensiveJoin) expected.push_back(r);
        }

        SpellResult result = PhonewordSearch(words, options).Spell(number);
        ASSERT_EQ(result.error, "");
        // The count is of every spelling of allowed words, joins unchecked.
        EXPECT_EQ(result.total, all.size()) << number;
        EXPECT_EQ(PhonewordSearch(words, options).Spell(number, false).total, all.size());
        ASSERT_EQ(result.spellings.size(), std::min(top, expected.size())) << number;
        for (std::size_t k = 0; k < result.spellings.size(); ++k) {
            const auto& spelling = result.spellings[k];
            Words got;
            for (const auto& word : spelling.Words()) got.emplace_back(word.position, word.word);
            EXPECT_EQ(got, expected[k].list) << number << " result " << k;
            EXPECT_EQ(spelling.score, expected[k].score) << number << " result " << k;
            double sum = 0;
            for (const auto& part : spelling.Parts()) sum += part.value;
            EXPECT_NEAR(sum, spelling.total, 1e-9) << number;
            EXPECT_NEAR(spelling.total, static_cast<double>(spelling.score) / 100, 1e-9);
        }
    }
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
            for (const auto& word : spelling.Words())
                EXPECT_EQ(Digits(word.word), result.digits.substr(word.position, word.length))
                    << spelling.text << " " << word.word << "@" << word.position;
        }
    }
}

// Letters past the number's length are left out and the rest is spelled as
// read writes it, in the number's groups: for an entry of the most bytes
// taken that text is longer than the entry, and is spelled all the same.
TEST(PhonewordSearch, AnEntryOfTheMostBytesIsSpelledAsItDials) {
    PhonewordSearch search(ShippedWords(), Options(1));
    const std::string tail = "800MATTRESS";
    for (std::size_t blanks : {std::size_t{1}, phonewords::kMaxPhoneEntryBytes - 1 - tail.size()}) {
        const std::string entry = "1" + std::string(blanks, ' ') + tail;
        ASSERT_LE(entry.size(), phonewords::kMaxPhoneEntryBytes);
        SpellResult result = search.Spell(entry);
        EXPECT_EQ(result.error, "") << blanks;
        EXPECT_EQ(result.kept, "+1 800") << blanks;
        EXPECT_EQ(result.digits, "18006288737") << blanks;
        EXPECT_EQ(result.notDialled, "S") << blanks;
        EXPECT_EQ(result.note, "'" + entry + "' is longer than the number: S not dialled");
        ASSERT_EQ(result.spellings.size(), 1u) << blanks;
        EXPECT_EQ(result.spellings[0].text, "1" + std::string(blanks, ' ') + "800 NATURES");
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
    ASSERT_TRUE(offensive.count("fuck"));
    // Words for serious subjects are not on the list: hotlines spell them.
    for (const char* serious : {"addict", "drug", "drugs", "suicide", "rape", "abuse", "sex"})
        EXPECT_FALSE(words->IsOffensive(serious)) << serious;

    // No result holds an offensive word, and none spells one across its
    // words: in the letters with the hyphens taken out, any offensive word
    // lies inside one word.
    std::mt19937 random(99);
    PhonewordSearch search(words, Options(20, KeepMode::kNone));
    for (int round = 0; round < 2000; ++round) {
        std::string number;
        for (int i = 0; i < 10; ++i) number += static_cast<char>('2' + random() % 8);
        for (const auto& spelling : search.Spell(number).spellings) {
            std::string letters(number.size(), ' ');
            std::vector<int> owner(number.size(), -1);
            const auto placed = spelling.Words();
            for (std::size_t k = 0; k < placed.size(); ++k) {
                const auto& word = placed[k];
                ASSERT_EQ(offensive.count(word.word), 0u) << word.word << " in " << spelling.text;
                letters.replace(word.position, word.length, word.word);
                for (std::size_t p = 0; p < word.length; ++p)
                    owner[word.position + p] = static_cast<int>(k);
            }
            for (std::size_t i = 0; i < letters.size(); ++i) {
                for (std::size_t l = 2; i + l <= letters.size(); ++l) {
                    if (owner[i] >= 0 && owner[i] == owner[i + l - 1]) continue;
                    ASSERT_FALSE(words->IsOffensive(letters.substr(i, l)))
                        << letters.substr(i, l) << " across the words of " << spelling.text;
                }
            }
        }
    }
    // They come in when allowed: fuck is 3825.
    SearchOptions all = Options(50, KeepMode::kNone);
    all.allowOffensive = true;
    auto texts = [&](const SearchOptions& options) {
        std::set<std::string> out;
        for (const auto& s : PhonewordSearch(words, options).Spell("3825").spellings)
            out.insert(s.text);
        return out;
    };
    EXPECT_TRUE(texts(all).count("FUCK"));
    EXPECT_FALSE(texts(Options(50, KeepMode::kNone)).count("FUCK"));
}

TEST_F(SmallDictionaryTest, OptionsLimitTheResults) {
    phonewords_test::SmallData data;
    data.words = {"a", "ab", "be", "bad", "cad", "zzz", "c", "adz"};
    data.listed = {{"a", 165}, {"ab", 750}, {"bad", 300}, {"be", 250}, {"c", 720}, {"cad", 700}};
    auto words = LoadSmall(data);

    SearchOptions one = Options(50, KeepMode::kNone);
    one.maxWords = 1;
    for (const auto& s : PhonewordSearch(words, one).Spell("223223").spellings)
        EXPECT_EQ(s.Words().size(), 1u) << s.text;

    // Unlisted words count as added: common, also when short or rare-looking.
    SpellResult added = PhonewordSearch(words, Options(50, KeepMode::kNone)).Spell("999");
    ASSERT_FALSE(added.spellings.empty());
    EXPECT_EQ(added.spellings[0].text, "ZZZ");
    EXPECT_EQ(added.spellings[0].Words()[0].commonness, 9);
    // ab and c are short and rare: never used.
    for (const auto& s :
         PhonewordSearch(words, Options(50, KeepMode::kNone)).Spell("222").spellings) {
        for (const auto& w : s.Words()) EXPECT_TRUE(w.word != "ab" && w.word != "c") << s.text;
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
