#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dictionary/LineReader.h"
#include "platform/CrtFile.h"
#include "util/Status.h"

namespace phonewords {

// How common a word is, 0 (rarest) to 9 (among the most common English
// words), from the size lists of the SCOWL word lists: level 10 gives 9,
// 20 gives 8, 35 gives 7, 40 gives 6, 50 gives 5, 55 gives 4, 60 gives 3,
// 70 gives 2, 80 gives 1 and 95 gives 0.
inline constexpr int kMostCommon = 9;
int CommonnessOfLevel(int scowlLevel);  // -1 for a level that is not one of those

// The commonness file holds the words of a to z in byte order, one a line
// after a header line, front-coded: a line is the number of leading letters
// it shares with the word before it (one digit), the word's commonness (one
// digit) and the rest of the word. "cat" after "car" at commonness 9 is
// "29t". Words are 1 to 10 letters long.
inline constexpr std::string_view kCommonnessHeader = "lurovan commonness 1";
inline constexpr std::string_view kCommonnessFileName = "commonness.dat";

// True iff every byte of `word` is one of the letters a to z (so also for
// an empty word): the words this file, and the search, know.
bool AllLettersAToZ(std::string_view word);

// Writes the lines of the file one word at a time, in byte order.
class CommonnessWriter {
  public:
    // Adds a word after every word added before it; false if it is out of
    // order, not made of a to z, or longer than 10.
    bool Add(std::string_view word, int commonness);
    const std::string& text() const { return text_; }

  private:
    std::string text_ = std::string(kCommonnessHeader) + "\n";
    std::string previous_;
};

// Reads the file word by word, holding one word at a time.
class CommonnessReader {
  public:
    // Opens `path`; fails with a message naming it when it cannot be opened
    // or does not start with the header.
    Status Open(const std::string& path);
    // The next word and its commonness; false at the end. A malformed line
    // ends the reading and sets failed().
    bool Next(std::string_view& word, int& commonness);
    bool failed() const { return failed_; }

  private:
    std::unique_ptr<CrtFile> file_;
    std::unique_ptr<LineReader> reader_;
    std::string word_;
    bool failed_ = false;
};

}  // namespace phonewords
