#include "phonewords/Score.h"

namespace phonewords {

namespace {

// Costs above which a word is called uncommon, or rare, in the explanation:
// about once in 300,000 and once in 10 million running words.
constexpr int kUncommonCost = 550;
constexpr int kRareCost = 700;

const char* WordOfDigit(char digit) {
    switch (digit) {
        case '2':
            return "to";
        case '4':
            return "for";
        case '8':
            return "ate";
        default:
            return nullptr;
    }
}

}  // namespace

bool RunReadsAsWord(std::string_view digits) {
    return digits.size() == 1 && WordOfDigit(digits[0]) != nullptr;
}

int RunPoints(std::string_view digits, RunPlace place) {
    const ScoreModel& m = kScoreModel;
    int points = 0;
    for (char d : digits) points -= d < '2' ? m.digitWithoutLetters : 0;
    if (RunReadsAsWord(digits) && place != RunPlace::kGroup) return points - m.digitAsWord;
    int each = place == RunPlace::kEnd     ? m.digitAtEnd
               : place == RunPlace::kGroup ? m.digitInGroup
                                           : m.digitInMiddle;
    for (char d : digits) points -= d >= '2' && d <= '9' ? each : 0;
    return points;
}

ScoreExplained ExplainScore(std::span<const ScoredPiece> pieces) {
    const ScoreModel& m = kScoreModel;
    std::int64_t words = 0, names = 0, boundaries = 0, kept = 0, phrase = 0, groups = 0;
    std::size_t wordCount = 0;
    const ScoredPiece* rarest = nullptr;
    const ScoredPiece* name = nullptr;
    std::string phraseText, keptText;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const ScoredPiece& p = pieces[k];
        if (p.word) {
            ++wordCount;
            words -= p.cost;
            if (p.name) names += m.name;
            groups -= static_cast<std::int64_t>(p.crossings) * m.crossing;
            if (!rarest || p.cost > rarest->cost) rarest = &p;
            if (p.name && !name) name = &p;
            if (p.phraseWithNext && k + 1 < pieces.size()) {
                phrase += m.phrase;
                if (phraseText.empty())
                    phraseText = std::string(p.text) + " " + std::string(pieces[k + 1].text);
            }
            continue;
        }
        int points = RunPoints(p.text, p.place);
        kept += points;
        if (p.text.find_first_of("23456789") == std::string_view::npos) continue;
        if (!keptText.empty()) keptText += ", ";
        if (RunReadsAsWord(p.text) && p.place != RunPlace::kGroup) {
            keptText.append(p.text).append(" kept as '").append(WordOfDigit(p.text[0])).append("'");
        } else {
            keptText.append(p.text);
            keptText += (p.place == RunPlace::kEnd     ? " kept at an end"
                         : p.place == RunPlace::kGroup ? " kept as its own group"
                                                       : " kept between words");
        }
    }
    if (wordCount > 1) boundaries = -static_cast<std::int64_t>(wordCount - 1) * m.boundary;

    ScoreExplained out;
    out.parts = {{"words", static_cast<double>(words) / 100},
                 {"names", static_cast<double>(names) / 100},
                 {"boundaries", static_cast<double>(boundaries) / 100},
                 {"kept digits", static_cast<double>(kept) / 100},
                 {"phrase", static_cast<double>(phrase) / 100},
                 {"groups", static_cast<double>(groups) / 100}};
    out.points = words + names + boundaries + kept + phrase + groups;

    std::string why;
    if (!rarest) {
        why = "no words";
    } else if (rarest->cost > kRareCost) {
        why = (wordCount == 1 ? "a rare word" : "a rare word, '" + std::string(rarest->text) + "'");
    } else if (rarest->cost > kUncommonCost) {
        why = wordCount == 1 ? "an uncommon word"
                             : "an uncommon word, '" + std::string(rarest->text) + "'";
    } else {
        why = wordCount == 1 ? "a common word" : "common words";
    }
    if (name) why.append("; '").append(name->text).append("' is a name");
    if (!phraseText.empty()) why += "; '" + phraseText + "' is a phrase";
    if (!keptText.empty()) why += "; " + keptText;
    out.why = std::move(why);
    return out;
}

}  // namespace phonewords
