#include "phonewords/Score.h"

#include <cstring>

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

namespace {

// The sentence is put together in a buffer on the stack and appended to its
// string in one piece, when the buffer is full and at the end: most of it
// is short literals, which are copied inline.
class SentenceWriter {
  public:
    explicit SentenceWriter(std::string& out) : out_(out) {}

    template <std::size_t N>
    void Put(const char (&literal)[N]) {
        Put(std::string_view(literal, N - 1));
    }
    void Put(std::string_view text) {
        if (text.size() > sizeof buffer_ - size_) {
            Done();
            if (text.size() > sizeof buffer_) {
                out_.append(text);
                return;
            }
        }
        std::memcpy(buffer_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void Put(char c) { Put(std::string_view(&c, 1)); }
    // Appends what the buffer holds.
    void Done() {
        out_.append(buffer_, size_);
        size_ = 0;
    }

  private:
    std::string& out_;
    char buffer_[256];
    std::size_t size_ = 0;
};

}  // namespace

void AppendWhy(const ScoredPieces& scored, std::string& out) {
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
    SentenceWriter why(out);
    if (!rarest) {
        why.Put("no words");
    } else if (rarest->cost > kUncommonCost) {
        if (rarest->cost > kRareCost) {
            why.Put("a rare word");
        } else {
            why.Put("an uncommon word");
        }
        if (wordCount > 1) {
            why.Put(", '");
            why.Put(scored.text(*rarest));
            why.Put('\'');
        }
    } else if (wordCount == 1) {
        why.Put("a common word");
    } else {
        why.Put("common words");
    }
    if (name) {
        why.Put("; '");
        why.Put(scored.text(*name));
        why.Put("' is a name");
    }
    if (phraseFirst) {
        why.Put("; '");
        why.Put(scored.text(*phraseFirst));
        why.Put(' ');
        why.Put(scored.text(*(phraseFirst + 1)));
        why.Put("' is a phrase");
    }
    bool firstRun = true;
    for (const ScoredPiece& p : pieces) {
        if (p.word) continue;
        std::string_view digits = scored.text(p);
        // Runs of 0 and 1 alone, which no letter could stand for, go unsaid.
        bool withLetters = false;
        for (char d : digits) withLetters |= d >= '2';
        if (!withLetters) continue;
        why.Put(firstRun ? ';' : ',');
        why.Put(' ');
        why.Put(digits);
        firstRun = false;
        if (RunReadsAsWord(digits) && p.place != RunPlace::kGroup) {
            why.Put(" kept as '");
            why.Put(WordOfDigit(digits[0]));
            why.Put('\'');
        } else if (p.place == RunPlace::kEnd) {
            why.Put(" kept at an end");
        } else if (p.place == RunPlace::kGroup) {
            why.Put(" kept as its own group");
        } else {
            why.Put(" kept between words");
        }
    }
    why.Done();
}

}  // namespace phonewords
