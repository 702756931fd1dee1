#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "phonewords/Score.h"
#include "phonewords/WordData.h"

namespace phonewords {

// Which leading digits stay digits.
enum class KeepMode {
    kPrefix,  // the country code and national destination code, as the library places them
    kDigits,  // the first SearchOptions::keepDigits digits
    kNone,    // none: every digit that has letters is spelled
};

struct SearchOptions {
    std::string region;  // for numbers written without "+"; empty: DefaultRegion()
    KeepMode keep = KeepMode::kPrefix;
    std::size_t keepDigits = 0;  // with KeepMode::kDigits
    std::size_t maxWords = 3;    // 1 to kMaxNumberDigits
    std::size_t top = 10;        // spellings listed, best first
    bool allowOffensive = false;
};

// One word of a spelling.
struct PlacedWord {
    std::size_t position = 0;  // of its first digit in SpellResult::digits
    std::size_t length = 0;
    std::string word;    // lower case
    int commonness = 0;  // 0 (rare) to 9 (most common), from its frequency
};

// One way to write the number with words.
struct Spelling {
    std::string text;            // "1-800-GOT-JUNK"
    std::size_t keptDigits = 0;  // digits in front of the spelled part, which pieces start at
    // The score (Score.h), higher first; equal totals go by their letters.
    double total = 0;
    std::int64_t score = 0;     // total in hundredths, as the search adds it up
    std::size_t spelled = 0;    // digits written as letters
    std::size_t crossings = 0;  // separators of the number's groups that fall inside a word
    ScoredPieces pieces;        // what the score is made of

    // The words, in positions of SpellResult::digits, made from the pieces
    // when asked for.
    std::vector<PlacedWord> Words() const;
    // The parts of the score, adding up to total, and the score in words
    // ("common words; 4 kept as 'for'"), made from the pieces when asked for.
    std::vector<ScorePart> Parts() const { return ScoreParts(pieces); }
    std::string Why() const;
    void AppendWhy(std::string& out) const { phonewords::AppendWhy(pieces, text, out); }
};

struct SpellResult {
    // Not empty when the entry cannot be a phone number: the message for
    // the user. Nothing but `input` is set then.
    std::string error;
    std::string input;   // as written, without surrounding blanks
    std::string digits;  // its digits, letters turned into theirs
    std::size_t keptDigits = 0;
    std::string kept;  // the kept part: "+1 800" for a placed prefix, else the digits kept
    // Not empty when the prefix was asked for and the library could not
    // place the number, which is then spelled whole.
    std::string note;
    std::vector<Spelling> spellings;  // best first, at most SearchOptions::top
    std::uint64_t total = 0;          // spellings in all, each with at least one word
};

// The search for the best ways to write phone numbers with words: a dynamic
// program over the digits that keeps, for each position and number of
// words, the best few ways to write the rest (about `top`, and only as many
// as the lists before it ask for), merged best-first from the pieces that
// start there (a word, a known phrase of two words, a run of kept digits)
// and the lists after them. The score (Score.h) adds up over the pieces,
// so the lists are exact; a phrase is one piece, and the same two words
// apart are left out. The order, best first: the higher total, then the
// letters and digits in byte order, then earlier word starts.
// One- and two-letter words take part when the frequency list knows them.
// No default spelling has an offensive word, nor one across its words' ends.
// A search object holds no state between calls: Spell may run on any
// number of threads at once.
class PhonewordSearch {
  public:
    PhonewordSearch(std::shared_ptr<const WordData> words, SearchOptions options);

    const SearchOptions& options() const { return options_; }

    // Spells one number. With `list` false only the total is computed
    // (never by listing the spellings) and `spellings` stays empty.
    SpellResult Spell(std::string_view number, bool list = true) const;

  private:
    std::shared_ptr<const WordData> words_;
    SearchOptions options_;
};

}  // namespace phonewords
