#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dictionary/ReportTexts.h"
#include "util/Status.h"

namespace dictionary {

// Writes the match report "matches.dat" for `number`: the header, then each
// line of "combos.dat" that equals a line of the dictionary, in the order of
// "combos.dat" and as often as the dictionary holds it, or "No Matches
// Found". Removes "combos.dat" when done. Both inputs are read in text mode.
//
// The report is the one a comparison of every combination with every
// dictionary line gives. "combos.dat" is first checked against the
// combinations of `number`: when it holds exactly those, as the generator
// writes them, the dictionary is read once and each word is placed by
// arithmetic; any other file is matched a block of combinations at a time.
// Memory stays fixed whatever the sizes of the files. The report's texts and
// failures are in dictionary/ReportTexts.h.
//
// Failures, in the order they are checked:
//   "Missing Dictionary Files"               no name, or the dictionary cannot be opened;
//   "Error opening 'combos.dat' for reading";
//   "Error opening 'matches.dat' for writing" ("combos.dat" stays);
//   "Error reading 'NAME'"                   a read fails part-way;
//   "Error writing 'matches.dat'"            a write or the close fails.
// After the last two the partial report is removed and "combos.dat" stays.
util::Status MatchDictionary(std::string_view number,
                             const std::optional<std::string>& dictionaryName);

}  // namespace dictionary
