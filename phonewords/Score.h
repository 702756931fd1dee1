#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "phonewords/PhoneInput.h"

namespace phonewords {

// The score of a spelling: a sum of parts, higher first, in hundredths of a
// power of ten (a word ten times as common scores 1.00 more). The search
// adds the parts up piece by piece in these integer points.
//   words        each word's log-frequency: minus its cost (CommonnessFile.h)
//   boundaries   a cost for each place where one word ends and another starts
//   kept digits  a cost for each digit 2 to 9 left as a digit, by where it
//                stands: at an end of the spelled part, as a group of the
//                number of its own, or in the middle between words; a lone
//                2, 4 or 8 that stands apart from other digits reads as
//                "to", "for" or "ate" (a group of its own too, however the
//                number was typed) and costs what that word would, or as a
//                group of its own what a group's digit does; digits written
//                against the kept digits before them read as more of them
//                and cost as at an end, one alone too; a 0 or 1, which
//                has no letters, costs the same wherever it stands, so that
//                it counts against a number in a ranked list but never
//                changes the order of one number's spellings; a lone digit
//                2 to 9 at an end that does not read as a word costs more,
//                as a letter would do in its place
//   names        a bonus for each name or acronym: a third of what
//                businesses print uses one, more than their frequency in
//                running text would say
//   phrase       a bonus for two neighbouring words that make a known phrase
//   groups       a cost for each separator of the number's own groups that a
//                word runs across
// The costs were tuned on half of a set of advertised phonewords
// (bench/advertised/phonewords.tsv) and are checked on the other half.
struct ScoreModel {
    int boundary = 330;
    int digitAtEnd = 330;
    int loneDigitAtEnd = 250;
    int digitInGroup = 230;
    int digitInMiddle = 380;
    int digitAsWord = 380;
    int phrase = 180;
    int crossing = 10;
    int digitWithoutLetters = 330;
    int name = 60;
};
inline constexpr ScoreModel kScoreModel{};

// Where a run of kept digits stands in the spelled part.
enum class RunPlace : std::uint8_t {
    kEnd,
    kGroup,
    kMiddle,
    kAfterKept,  // at its start, written against the kept digits before it
};

// The points of a run of kept digits `digits` (any of 0 to 9) standing at
// `place`.
int RunPoints(std::string_view digits, RunPlace place);
// The same from the run's counts of digits without letters (0, 1) and with
// letters (2 to 9), and its one digit if it has only one, else '\0'.
int RunPoints(std::size_t withoutLetters, std::size_t withLetters, char lone, RunPlace place);
// Whether a run standing at `place` reads as a word ("to", "for", "ate").
bool RunReadsAsWord(std::string_view digits, RunPlace place);

// One part of a spelling's score, for readers.
struct ScorePart {
    std::string name;
    double value = 0;
};

// One piece of a spelling as the score sees it.
struct ScoredPiece {
    bool word = false;                // a word; else a run of kept digits
    std::uint8_t position = 0;        // of its first letter or digit in the spelling
    std::uint8_t length = 0;          // letters or digits it covers
    bool name = false;                // a name or acronym
    bool added = false;               // a word the user added to the dictionaries
    bool phraseWithNext = false;      // this word and the next make a known phrase
    RunPlace place = RunPlace::kEnd;  // a run's place
    std::uint8_t crossings = 0;       // group separators inside a word
    std::uint8_t commonness = 0;      // a word's, 0 (rare) to 9, for readers
    int cost = 0;                     // a word's cost
};

// A spelling's pieces in order, with its letters (a word's in lower case, a
// run's digits): all that its score is made of. The search keeps them with
// each result, so that the parts and the sentence below are made only when
// a reader asks for them.
class ScoredPieces {
  public:
    // Appends a piece covering `text` (at most what is left of
    // kMaxNumberDigits), right after the pieces before it.
    ScoredPiece& Add(std::string_view text) {
        ScoredPiece& piece = pieces_[count_++];
        piece.position = end_;
        piece.length = static_cast<std::uint8_t>(text.size());
        for (std::size_t k = 0; k < text.size(); ++k) letters_[end_ + k] = text[k];
        end_ = static_cast<std::uint8_t>(end_ + text.size());
        return piece;
    }

    std::span<const ScoredPiece> pieces() const { return {pieces_.data(), count_}; }
    // The letters and digits the pieces cover, all together.
    std::size_t length() const { return end_; }
    std::string_view text(const ScoredPiece& piece) const {
        return {letters_.data() + piece.position, piece.length};
    }

  private:
    std::array<char, kMaxNumberDigits> letters_{};
    std::array<ScoredPiece, kMaxNumberDigits> pieces_{};
    std::uint8_t count_ = 0;
    std::uint8_t end_ = 0;  // letters written
};

// The parts of the score of `pieces`, in the order listed above; they add
// up to ScorePoints.
std::vector<ScorePart> ScoreParts(const ScoredPieces& pieces);
// The score of `pieces` in points: the sum of its parts.
std::int64_t ScorePoints(const ScoredPieces& pieces);
// Appends the score of `pieces` in words to `out`: "common words; 4 kept as
// 'for'". `text` is the spelling as written ("1-888-639-2-YOU"): a run of
// kept digits is named as it stands there, with its separators ("639-2").
// Its spelled part is its last digits and letters, one for each digit of
// the pieces.
void AppendWhy(const ScoredPieces& pieces, std::string_view text, std::string& out);

}  // namespace phonewords
