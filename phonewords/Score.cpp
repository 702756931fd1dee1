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

bool RunReadsAsWord(std::string_view digits, RunPlace place) {
    return digits.size() == 1 && WordOfDigit(digits[0]) != nullptr && place != RunPlace::kAfterKept;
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
    // Written against the kept digits, even one digit is no word and no
    // lone digit: it reads as more of them.
    if (place == RunPlace::kAfterKept) return points - static_cast<int>(withLetters) * m.digitAtEnd;
    // A lone 2, 4 or 8 reads as its word wherever it stands apart; as a
    // group of the number of its own it costs what a group's digit does.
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

bool IsDigitOrLetter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The run `p` of `scored` as `text` writes it: from its first digit to its
// last, with what stands between them, and the "+" in front of a number's
// first digit. Each digit and letter of `text` stands for one digit, the
// spelled part's last; counted from the end, the digits of an
// international prefix ("00") before them are never reached. When `text`
// does not match the pieces, the run's digits alone.
std::string_view PrintedRun(const ScoredPieces& scored, const ScoredPiece& p,
                            std::string_view text) {
    std::string_view digits = scored.text(p);
    const std::size_t end = scored.length();
    // From the end, the run's last digit is the (end - position - length)th
    // character that is a digit or letter, and its first the
    // (end - position - 1)th.
    const std::size_t lastFromEnd = end - p.position - p.length;
    const std::size_t firstFromEnd = end - p.position - 1;
    std::size_t first = std::string_view::npos, last = std::string_view::npos;
    std::size_t seen = 0;
    for (std::size_t t = text.size(); t-- > 0 && seen <= firstFromEnd;) {
        if (!IsDigitOrLetter(text[t])) continue;
        if (seen == lastFromEnd) last = t;
        if (seen == firstFromEnd) first = t;
        ++seen;
    }
    if (first == std::string_view::npos || last == std::string_view::npos) return digits;
    std::string_view printed = text.substr(first, last - first + 1);
    std::size_t k = 0;
    for (char c : printed) {
        if (!IsDigitOrLetter(c)) continue;
        if (k >= digits.size() || c != digits[k]) return digits;
        ++k;
    }
    if (first > 0 && text[first - 1] == '+') return text.substr(first - 1, printed.size() + 1);
    return printed;
}

}  // namespace

void AppendWhy(const ScoredPieces& scored, std::string_view text, std::string& out) {
    std::span<const ScoredPiece> pieces = scored.pieces();
    // Words the user added are named apart: how common they are is the
    // user's, not the frequency list's.
    std::size_t wordCount = 0;
    std::array<const ScoredPiece*, kMaxNumberDigits> added{};
    std::size_t addedCount = 0;
    const ScoredPiece* rarest = nullptr;
    const ScoredPiece* name = nullptr;
    const ScoredPiece* phraseFirst = nullptr;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const ScoredPiece& p = pieces[k];
        if (!p.word) continue;
        if (p.phraseWithNext && k + 1 < pieces.size() && !phraseFirst) phraseFirst = &p;
        if (p.added) {
            added[addedCount++] = &p;
            continue;
        }
        ++wordCount;
        if (!rarest || p.cost > rarest->cost) rarest = &p;
        if (p.name && !name) name = &p;
    }
    SentenceWriter why(out);
    if (!rarest && addedCount > 0) {
        why.Put(addedCount == 1 ? std::string_view("your word") : std::string_view("your words"));
    } else if (!rarest) {
        why.Put("no words");
    } else if (rarest->cost > kUncommonCost) {
        if (rarest->cost > kRareCost) {
            why.Put("a rare word");
        } else {
            why.Put("an uncommon word");
        }
        if (wordCount > 1 || addedCount > 0) {
            why.Put(", '");
            why.Put(scored.text(*rarest));
            why.Put('\'');
        }
    } else if (wordCount == 1) {
        why.Put("a common word");
    } else {
        why.Put("common words");
    }
    if (rarest && addedCount > 0) {
        for (std::size_t k = 0; k < addedCount; ++k) {
            why.Put(k == 0               ? std::string_view("; '")
                    : k + 1 < addedCount ? std::string_view(", '")
                                         : std::string_view(" and '"));
            why.Put(scored.text(*added[k]));
            why.Put('\'');
        }
        why.Put(addedCount == 1 ? std::string_view(" is your word")
                                : std::string_view(" are your words"));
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
        const std::string_view printed = PrintedRun(scored, p, text);
        why.Put(printed);
        firstRun = false;
        if (RunReadsAsWord(digits, p.place)) {
            why.Put(" kept as '");
            why.Put(WordOfDigit(digits[0]));
            why.Put('\'');
        } else if (p.place == RunPlace::kAfterKept) {
            why.Put(" kept with the digits before it");
        } else if (p.place == RunPlace::kEnd) {
            why.Put(" kept at an end");
        } else if (p.place == RunPlace::kGroup) {
            // Written with separators inside, the run is several groups.
            bool several = false;
            for (char c : printed) several |= !IsDigitOrLetter(c) && c != '+';
            why.Put(several ? std::string_view(" kept as groups of their own")
                            : std::string_view(" kept as its own group"));
        } else {
            why.Put(" kept between words");
        }
    }
    why.Done();
}

}  // namespace phonewords
