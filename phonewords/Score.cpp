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
    std::size_t withoutLetters = 0;
    for (char d : digits) withoutLetters += d < '2' ? 1 : 0;
    return RunPoints(withoutLetters, digits.size() - withoutLetters,
                     digits.size() == 1 ? digits[0] : '\0', place);
}

int RunPoints(std::size_t withoutLetters, std::size_t withLetters, char lone, RunPlace place) {
    const ScoreModel& m = kScoreModel;
    int points = -static_cast<int>(withoutLetters) * m.digitWithoutLetters;
    if (WordOfDigit(lone) != nullptr && place != RunPlace::kGroup) return points - m.digitAsWord;
    int each = place == RunPlace::kEnd     ? m.digitAtEnd
               : place == RunPlace::kGroup ? m.digitInGroup
                                           : m.digitInMiddle;
    points -= static_cast<int>(withLetters) * each;
    if (place == RunPlace::kEnd && lone >= '2') points -= m.loneDigitAtEnd;
    return points;
}

ScoreExplained ExplainScore(std::span<const ScoredPiece> pieces) {
    const ScoreModel& m = kScoreModel;
    std::int64_t words = 0, names = 0, boundaries = 0, kept = 0, phrase = 0, groups = 0;
    std::size_t wordCount = 0;
    const ScoredPiece* rarest = nullptr;
    const ScoredPiece* name = nullptr;
    const ScoredPiece* phraseFirst = nullptr;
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
                if (!phraseFirst) phraseFirst = &p;
            }
            continue;
        }
        kept += RunPoints(p.text, p.place);
    }
    if (wordCount > 1) boundaries = -static_cast<std::int64_t>(wordCount - 1) * m.boundary;

    ScoreExplained out;
    out.parts.reserve(6);
    auto part = [&out](const char* name, std::int64_t points) {
        out.parts.push_back(ScorePart{name, static_cast<double>(points) / 100});
    };
    part("words", words);
    part("names", names);
    part("boundaries", boundaries);
    part("kept digits", kept);
    part("phrase", phrase);
    part("groups", groups);
    out.points = words + names + boundaries + kept + phrase + groups;

    std::string& why = out.why;
    why.reserve(80);
    if (!rarest) {
        why = "no words";
    } else if (rarest->cost > kRareCost || rarest->cost > kUncommonCost) {
        why = rarest->cost > kRareCost ? "a rare word" : "an uncommon word";
        if (wordCount > 1) why.append(", '").append(rarest->text).append("'");
    } else {
        why = wordCount == 1 ? "a common word" : "common words";
    }
    if (name) why.append("; '").append(name->text).append("' is a name");
    if (phraseFirst) {
        why.append("; '").append(phraseFirst->text).append(" ");
        why.append((phraseFirst + 1)->text).append("' is a phrase");
    }
    bool firstRun = true;
    for (const ScoredPiece& p : pieces) {
        if (p.word || p.text.find_first_of("23456789") == std::string_view::npos) continue;
        why.append(firstRun ? "; " : ", ").append(p.text);
        firstRun = false;
        if (RunReadsAsWord(p.text) && p.place != RunPlace::kGroup) {
            why.append(" kept as '").append(WordOfDigit(p.text[0])).append("'");
        } else {
            why.append(p.place == RunPlace::kEnd     ? " kept at an end"
                       : p.place == RunPlace::kGroup ? " kept as its own group"
                                                     : " kept between words");
        }
    }
    return out;
}

}  // namespace phonewords
