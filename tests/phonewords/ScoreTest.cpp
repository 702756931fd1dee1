// A spelling's score explained from its pieces: the named parts, their
// total and the sentence, made after the search from what each result keeps.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "phonewords/PhonewordSearch.h"
#include "phonewords/Score.h"
#include "phonewords/WordData.h"

namespace {

using phonewords::RunPlace;
using phonewords::RunPoints;
using phonewords::ScoredPieces;

constexpr const phonewords::ScoreModel& kModel = phonewords::kScoreModel;

struct PieceRow {
    const char* text;
    bool word = true;
    int cost = 0;
    bool name = false;
    bool phraseWithNext = false;
    RunPlace place = RunPlace::kMiddle;
    int crossings = 0;
    bool added = false;
};

PieceRow Kept(const char* digits, RunPlace place) {
    return {digits, false, 0, false, false, place};
}

// A word the user added: as common as kAddedWordCost says.
PieceRow Added(const char* word) {
    return {word, true, phonewords::kAddedWordCost, false, false, RunPlace::kMiddle, 0, true};
}

// The pieces written one after another, words in capitals, with a hyphen
// between two pieces.
std::string Written(const std::vector<PieceRow>& rows) {
    std::string text;
    for (const PieceRow& row : rows) {
        if (!text.empty()) text += '-';
        for (const char* c = row.text; *c != '\0'; ++c)
            text += static_cast<char>(row.word ? *c - 'a' + 'A' : *c);
    }
    return text;
}

ScoredPieces Make(const std::vector<PieceRow>& rows) {
    ScoredPieces pieces;
    for (const PieceRow& row : rows) {
        phonewords::ScoredPiece& piece = pieces.Add(row.text);
        piece.word = row.word;
        piece.cost = row.cost;
        piece.name = row.name;
        piece.phraseWithNext = row.phraseWithNext;
        piece.place = row.place;
        piece.crossings = static_cast<std::uint8_t>(row.crossings);
        piece.added = row.added;
    }
    return pieces;
}

TEST(ScoreExplanation, PartsAndSentenceFromThePieces) {
    struct Case {
        std::vector<PieceRow> pieces;
        std::map<std::string, double> parts;  // the parts that are not zero
        const char* why;
        // The spelling as written; by default its pieces with hyphens.
        const char* text = nullptr;
    };
    const double group = kModel.digitInGroup / 100.0;
    const double boundary = kModel.boundary / 100.0;
    const Case cases[] = {
        {{{"flowers", true, 300}}, {{"words", -3.0}}, "a common word"},
        {{{"got", true, 400}, {"junk", true, 600}},
         {{"words", -10.0}, {"boundaries", -boundary}},
         "an uncommon word, 'junk'"},
        // The first of equally rare words is named.
        {{{"lux", true, 800}, {"hab", true, 800}},
         {{"words", -16.0}, {"boundaries", -boundary}},
         "a rare word, 'lux'"},
        {{{"zax", true, 800}}, {{"words", -8.0}}, "a rare word"},
        // Kept 0 and 1 count but are not mentioned.
        {{Kept("1", RunPlace::kEnd), {"bro", true, 200, true}},
         {{"words", -2.0},
          {"names", kModel.name / 100.0},
          {"kept digits", RunPoints("1", RunPlace::kEnd) / 100.0}},
         "a common word; 'bro' is a name"},
        {{{"open", true, 300}, Kept("4", RunPlace::kMiddle), {"all", true, 200}},
         {{"words", -5.0},
          {"boundaries", -boundary},
          {"kept digits", RunPoints("4", RunPlace::kMiddle) / 100.0}},
         "common words; 4 kept as 'for'"},
        {{{"ice", true, 400, false, true}, {"cream", true, 450}},
         {{"words", -8.5}, {"boundaries", -boundary}, {"phrase", kModel.phrase / 100.0}},
         "common words; 'ice cream' is a phrase"},
        // A phrase mark on the last word has no word after it.
        {{{"ice", true, 400, false, true}}, {{"words", -4.0}}, "a common word"},
        {{{"got", true, 400, false, false, RunPlace::kMiddle, 2}, Kept("5865", RunPlace::kGroup)},
         {{"words", -4.0},
          {"groups", -2 * kModel.crossing / 100.0},
          {"kept digits", RunPoints("5865", RunPlace::kGroup) / 100.0}},
         "a common word; 5865 kept as its own group"},
        {{Kept("468", RunPlace::kGroup),
          {"lib", true, 560},
          Kept("05", RunPlace::kMiddle),
          {"up", true, 200},
          Kept("9", RunPlace::kEnd)},
         {{"words", -7.6},
          {"boundaries", -boundary},
          {"kept digits", (RunPoints("468", RunPlace::kGroup) + RunPoints("05", RunPlace::kMiddle) +
                           RunPoints("9", RunPlace::kEnd)) /
                              100.0}},
         "an uncommon word, 'lib'; 468 kept as its own group, 05 kept between words, 9 kept at an "
         "end"},
        {{Kept("0180", RunPlace::kEnd)},
         {{"kept digits", RunPoints("0180", RunPlace::kEnd) / 100.0}},
         "no words; 0180 kept at an end"},
        // A run is named as the spelling writes it: one with separators
        // inside is several groups; a "+" before the number's first digit
        // goes with it, an international "00" is no digit of the run.
        {{Kept("222", RunPlace::kGroup), {"jobs", true, 450}},
         {{"words", -4.5}, {"kept digits", -3 * group}},
         "a common word; 2-22 kept as groups of their own",
         "1-800-2-22-JOBS"},
        {{Kept("6392", RunPlace::kGroup), {"you", true, 200}},
         {{"words", -2.0}, {"kept digits", -4 * group}},
         "a common word; 639-2 kept as groups of their own",
         "1-888-639-2-YOU"},
        {{Kept("4420", RunPlace::kGroup), {"group", true, 350}},
         {{"words", -3.5}, {"kept digits", RunPoints("4420", RunPlace::kGroup) / 100.0}},
         "a common word; +44 20 kept as groups of their own",
         "+44 20 GROUP"},
        {{Kept("4420", RunPlace::kGroup), {"group", true, 350}},
         {{"words", -3.5}, {"kept digits", RunPoints("4420", RunPlace::kGroup) / 100.0}},
         "a common word; 44 20 kept as groups of their own",
         "00 44 20 GROUP"},
        {{Kept("5865", RunPlace::kGroup)},
         {{"kept digits", -4 * group}},
         "no words; 5865 kept as its own group",
         "(800) 5865"},
        {{{"got", true, 400}, Kept("58", RunPlace::kMiddle), {"ok", true, 300}},
         {{"words", -7.0},
          {"boundaries", -boundary},
          {"kept digits", -2 * kModel.digitInMiddle / 100.0}},
         "common words; 5 8 kept between words",
         "1 800 GOT-5 8-OK"},
        // Text that does not match the pieces names the run by its digits.
        {{Kept("468", RunPlace::kGroup), {"junk", true, 450}},
         {{"words", -4.5}, {"kept digits", -3 * group}},
         "a common word; 468 kept as its own group",
         "1-800-4-6-9-JUNK"},
        // A lone 2, 4 or 8 apart from other digits reads as its word as a
        // group of its own too, at a group's cost; written against the kept
        // digits it reads as more of them, and costs as at an end.
        {{{"new", true, 300}, Kept("2", RunPlace::kGroup), {"you", true, 200}},
         {{"words", -5.0}, {"boundaries", -boundary}, {"kept digits", -group}},
         "common words; 2 kept as 'to'",
         "1-888-NEW-2-YOU"},
        {{{"new", true, 300}, Kept("2", RunPlace::kMiddle), {"you", true, 200}},
         {{"words", -5.0}, {"boundaries", -boundary}, {"kept digits", -kModel.digitAsWord / 100.0}},
         "common words; 2 kept as 'to'",
         "1-888-NEW-2-YOU"},
        {{Kept("8", RunPlace::kAfterKept), {"junk", true, 450}},
         {{"words", -4.5}, {"kept digits", -kModel.digitAtEnd / 100.0}},
         "a common word; 8 kept with the digits before it",
         "1-800-468-JUNK"},
        {{Kept("5", RunPlace::kAfterKept), {"junk", true, 450}},
         {{"words", -4.5}, {"kept digits", -kModel.digitAtEnd / 100.0}},
         "a common word; 5 kept with the digits before it",
         "1-800-465-JUNK"},
        {{Kept("108", RunPlace::kAfterKept), {"junk", true, 450}},
         {{"words", -4.5},
          {"kept digits", -(2 * kModel.digitWithoutLetters + kModel.digitAtEnd) / 100.0}},
         "a common word; 10-8 kept with the digits before it",
         "1-800-10-8-JUNK"},
        // Words the user added are the user's, however common they count.
        {{Added("lurovan")}, {{"words", -phonewords::kAddedWordCost / 100.0}}, "your word"},
        {{Added("got"), Added("junk")},
         {{"words", -2 * phonewords::kAddedWordCost / 100.0}, {"boundaries", -boundary}},
         "your words"},
        {{{"call", true, 300}, Added("lurovan")},
         {{"words", -(300 + phonewords::kAddedWordCost) / 100.0}, {"boundaries", -boundary}},
         "a common word; 'lurovan' is your word"},
        {{Added("my"), {"junk", true, 600}, Added("co")},
         {{"words", -(600 + 2 * phonewords::kAddedWordCost) / 100.0},
          {"boundaries", -2 * boundary}},
         "an uncommon word, 'junk'; 'my' and 'co' are your words"},
    };
    for (const Case& c : cases) {
        const ScoredPieces pieces = Make(c.pieces);
        const std::string text = c.text ? c.text : Written(c.pieces);
        std::string why = "> ";
        phonewords::AppendWhy(pieces, text, why);
        EXPECT_EQ(why, std::string("> ") + c.why) << text;
        double sum = 0;
        std::map<std::string, double> nonZero;
        for (const phonewords::ScorePart& part : phonewords::ScoreParts(pieces)) {
            sum += part.value;
            if (part.value != 0) nonZero[part.name] = part.value;
        }
        ASSERT_EQ(nonZero.size(), c.parts.size()) << c.why;
        for (const auto& [name, value] : c.parts) EXPECT_NEAR(nonZero[name], value, 1e-9) << name;
        EXPECT_NEAR(sum, static_cast<double>(phonewords::ScorePoints(pieces)) / 100, 1e-9);
    }
}

// The results keep what their explanation is made of: it is the same after
// the search and its word data are gone and the results have moved.
TEST(ScoreExplanation, ResultsExplainThemselvesLater) {
    phonewords::SearchOptions options;
    options.top = 20;
    options.region = "US";
    std::vector<std::pair<std::string, std::string>> atOnce;
    std::vector<phonewords::Spelling> kept;
    {
        // Word data of its own, not the fixture's that lives on.
        std::shared_ptr<const phonewords::WordData> words;
        char previous[4096];
        ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(::chdir(LUROVAN_DICTIONARY_DIR), 0);
        const std::string dir = LUROVAN_DICTIONARY_DIR;
        util::Status loaded = phonewords::WordData::Load(
            {dir + "/commonness.dat", dir + "/offensive-words.txt"}, words);
        ASSERT_EQ(::chdir(previous), 0);
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        auto search = std::make_unique<phonewords::PhonewordSearch>(std::move(words), options);
        for (const char* number : {"1-800-356-9377", "1-800-468-5865", "(212) 736-4377"}) {
            phonewords::SpellResult result = search->Spell(number);
            ASSERT_FALSE(result.spellings.empty()) << number;
            for (const phonewords::Spelling& s : result.spellings)
                atOnce.emplace_back(s.text, s.Why());
            for (phonewords::Spelling& s : result.spellings) kept.push_back(std::move(s));
        }
    }
    ASSERT_EQ(kept.size(), atOnce.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k].Why(), atOnce[k].second) << atOnce[k].first;
        EXPECT_EQ(phonewords::ScorePoints(kept[k].pieces), kept[k].score) << atOnce[k].first;
    }
}

}  // namespace
