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

struct PieceSpec {
    const char* text;
    bool word = true;
    int cost = 0;
    bool name = false;
    bool phraseWithNext = false;
    RunPlace place = RunPlace::kMiddle;
    int crossings = 0;
};

PieceSpec Kept(const char* digits, RunPlace place) {
    return {digits, false, 0, false, false, place};
}

ScoredPieces Make(const std::vector<PieceSpec>& specs) {
    ScoredPieces pieces;
    for (const PieceSpec& spec : specs) {
        phonewords::ScoredPiece& piece = pieces.Add(spec.text);
        piece.word = spec.word;
        piece.cost = spec.cost;
        piece.name = spec.name;
        piece.phraseWithNext = spec.phraseWithNext;
        piece.place = spec.place;
        piece.crossings = static_cast<std::uint8_t>(spec.crossings);
    }
    return pieces;
}

TEST(ScoreExplanation, PartsAndSentenceFromThePieces) {
    struct Case {
        std::vector<PieceSpec> pieces;
        std::map<std::string, double> parts;  // the parts that are not zero
        const char* why;
    };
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
    };
    for (const Case& c : cases) {
        const ScoredPieces made = Make(c.pieces);
        // A copy explains itself from its own letters.
        for (const ScoredPieces& pieces : {made, ScoredPieces(made)}) {
            std::string why = "> ";
            phonewords::AppendWhy(pieces, why);
            EXPECT_EQ(why, std::string("> ") + c.why);
            double sum = 0;
            std::map<std::string, double> nonZero;
            for (const phonewords::ScorePart& part : phonewords::ScoreParts(pieces)) {
                sum += part.value;
                if (part.value != 0) nonZero[part.name] = part.value;
            }
            ASSERT_EQ(nonZero.size(), c.parts.size()) << c.why;
            for (const auto& [name, value] : c.parts)
                EXPECT_NEAR(nonZero[name], value, 1e-9) << name;
            EXPECT_NEAR(sum, static_cast<double>(phonewords::ScorePoints(pieces)) / 100, 1e-9);
        }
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
