#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "util/Status.h"

namespace phonewords {

// How common a word is in the SCOWL word lists, 0 (rarest) to 9 (among the
// most common English words), from the size list it is in: level 10 gives 9,
// 20 gives 8, 35 gives 7, 40 gives 6, 50 gives 5, 55 gives 4, 60 gives 3,
// 70 gives 2, 80 gives 1 and 95 gives 0.
inline constexpr int kMostCommon = 9;
int CommonnessOfLevel(int scowlLevel);  // -1 for a level that is not one of those

// A word's cost is its log-frequency turned round: -100 x log10 of the share
// of running words it makes up in the frequency list, 0 to 999 (a word met
// once in ten thousand costs 400).
inline constexpr int kMaxWordCost = 999;

// What a word of the file is to the search.
enum class WordKind : char {
    kDictionary = 'd',  // a word of the shipped dictionaries
    kName = 'n',        // a name or acronym, for the phoneword search only
};

// The commonness file holds the words the phoneword search knows, then the
// pairs of them that make a known phrase, then an end line that tells the
// file whole:
//   lurovan commonness 2
//   <shared><kind><cost><rest>      words of a to z in byte order, 1 to 10
//                                   letters, front-coded: shared is the
//                                   number of leading letters the word
//                                   shares with the one before it (one
//                                   digit), kind 'd' or 'n', cost three
//                                   digits; "cat" after "car" is "2d312t"
//   phrases
//   <first> <second>                two listed words, pairs in byte order
//   end: <words> <phrases> <sum>    the counts, and the FNV-1a hash of every
//                                   byte before this line in 16 hex digits
// Only the shipped words are listed as 'd', so a dictionary word the file
// does not know is one the user added.
inline constexpr std::string_view kCommonnessHeader = "lurovan commonness 2";
inline constexpr std::string_view kCommonnessFileName = "commonness.dat";

// True iff every byte of `word` is one of the letters a to z (so also for
// an empty word): the words this file, and the search, know.
bool AllLettersAToZ(std::string_view word);

// The 64-bit FNV-1a hash of `bytes`, continued from `hash`.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL);

// Writes the file: every word first, in byte order, then the phrases.
class CommonnessWriter {
  public:
    // Adds a word after every word added before it; false if it is out of
    // order, not made of a to z, longer than 10, its cost is out of range,
    // or a phrase was added already.
    bool Add(std::string_view word, WordKind kind, int cost);
    // Adds a phrase of two words after every phrase added before it; false
    // if it is out of order or a word is not of a to z.
    bool AddPhrase(std::string_view first, std::string_view second);
    // The whole file, with its end line.
    std::string Finish() const;

  private:
    void Line(std::string_view line);

    std::string text_ = std::string(kCommonnessHeader) + "\n";
    std::string previous_;
    std::string previousPhrase_;
    std::size_t words_ = 0;
    std::size_t phrases_ = 0;
};

// Reads the file at `path`, handing each word (with its kind and cost) and
// then each phrase to the callbacks, and checks it whole: a file that cannot
// be opened, does not start with the header, has a malformed line, a word
// or phrase out of order, or whose end line is missing or does not match
// what came before it fails with one line naming the file.
struct CommonnessCallbacks {
    std::function<void(std::string_view word, WordKind kind, int cost)> word;
    std::function<void(std::string_view first, std::string_view second)> phrase;
};
util::Status ReadCommonnessFile(const std::string& path, const CommonnessCallbacks& callbacks);

}  // namespace phonewords
