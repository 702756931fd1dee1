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

namespace {

// The parts of a score, in the order readers see them.
enum Part : std::size_t { kWords, kNames, kBoundaries, kKept, kPhrase, kGroups, kPartCount };
constexpr std::array<const char*, kPartCount> kPartNames = {"words",       "names",  "boundaries",
                                                            "kept digits", "phrase", "groups"};

std::array<std::int64_t, kPartCount> PartPoints(const ScoredPieces& scored) {
    const ScoreModel& m = kScoreModel;
    std::array<std::int64_t, kPartCount> points{};
    std::span<const ScoredPiece> pieces = scored.pieces();
    std::int64_t wordCount = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const ScoredPiece& p = pieces[k];
        if (!p.word) {
            points[kKept] += RunPoints(scored.text(p), p.place);
            continue;
        }
        ++wordCount;
        points[kWords] -= p.cost;
        if (p.name) points[kNames] += m.name;
        points[kGroups] -= static_cast<std::int64_t>(p.crossings) * m.crossing;
        if (p.phraseWithNext && k + 1 < pieces.size()) points[kPhrase] += m.phrase;
    }
    if (wordCount > 1) points[kBoundaries] = -(wordCount - 1) * m.boundary;
    return points;
}

}  // namespace

std::vector<ScorePart> ScoreParts(const ScoredPieces& pieces) {
    std::array<std::int64_t, kPartCount> points = PartPoints(pieces);
    std::vector<ScorePart> parts;
    parts.reserve(kPartCount);
    for (std::size_t k = 0; k < kPartCount; ++k)
        parts.push_back(ScorePart{kPartNames[k], static_cast<double>(points[k]) / 100});
    return parts;
}

std::int64_t ScorePoints(const ScoredPieces& pieces) {
    std::int64_t total = 0;
    for (std::int64_t points : PartPoints(pieces)) total += points;
    return total;
}

void AppendWhy(const ScoredPieces& scored, std::string& out) {
    using namespace std::string_view_literals;
    std::span<const ScoredPiece> pieces = scored.pieces();
    std::size_t wordCount = 0;
    const ScoredPiece* rarest = nullptr;
    const ScoredPiece* name = nullptr;
    const ScoredPiece* phraseFirst = nullptr;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const ScoredPiece& p = pieces[k];
        if (!p.word) continue;
        ++wordCount;
        if (!rarest || p.cost > rarest->cost) rarest = &p;
        if (p.name && !name) name = &p;
        if (p.phraseWithNext && k + 1 < pieces.size() && !phraseFirst) phraseFirst = &p;
    }
    if (!rarest) {
        out += "no words"sv;
    } else if (rarest->cost > kUncommonCost) {
        out += rarest->cost > kRareCost ? "a rare word"sv : "an uncommon word"sv;
        if (wordCount > 1) out.append(", '"sv).append(scored.text(*rarest)) += '\'';
    } else {
        out += wordCount == 1 ? "a common word"sv : "common words"sv;
    }
    if (name) out.append("; '"sv).append(scored.text(*name)).append("' is a name"sv);
    if (phraseFirst) {
        out.append("; '"sv).append(scored.text(*phraseFirst)) += ' ';
        out.append(scored.text(*(phraseFirst + 1))).append("' is a phrase"sv);
    }
    bool firstRun = true;
    for (const ScoredPiece& p : pieces) {
        if (p.word) continue;
        std::string_view digits = scored.text(p);
        if (digits.find_first_of("23456789"sv) == std::string_view::npos) continue;
        out.append(firstRun ? "; "sv : ", "sv).append(digits);
        firstRun = false;
        if (RunReadsAsWord(digits) && p.place != RunPlace::kGroup) {
            out.append(" kept as '"sv).append(WordOfDigit(digits[0])) += '\'';
        } else {
            out.append(p.place == RunPlace::kEnd     ? " kept at an end"sv
                       : p.place == RunPlace::kGroup ? " kept as its own group"sv
                                                     : " kept between words"sv);
        }
    }
}

}  // namespace phonewords
