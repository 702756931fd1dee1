/*
 * Names the reason a number has no spelling from the digits after its kept part alone.
 * NoSpellingOf measures their longest run of 2 to 9 with LongestLetterRun and returns the first
 * reason that holds, which NoSpellingName turns into its JSON name.
 */
#include "phonewords/NoSpelling.h"

#include <algorithm>

namespace phonewords {

std::size_t LongestLetterRun(std::string_view digits) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (char c : digits) {
        // A 0 or 1 sets the run back to nothing: 2255014 gives 4, from 2255.
        run = c >= '2' && c <= '9' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

NoSpelling NoSpellingOf(std::string_view digits, std::size_t kept) {
    // The start is clamped because substr throws when it lies past the end.
    const std::string_view rest = digits.substr(std::min(kept, digits.size()));
    if (rest.empty()) return NoSpelling::kEveryDigitKept;
    const std::size_t longest = LongestLetterRun(rest);
    if (longest == 0) return NoSpelling::kOnlyZeroAndOne;
    if (longest < kShortRun) return NoSpelling::kTooShort;
    return NoSpelling::kNoWordFits;
}

std::string_view NoSpellingName(NoSpelling reason) {
    switch (reason) {
        case NoSpelling::kNone:
            return "";
        case NoSpelling::kEveryDigitKept:
            return "everyDigitKept";
        case NoSpelling::kOnlyZeroAndOne:
            return "onlyZeroAndOne";
        case NoSpelling::kTooShort:
            return "tooShort";
        case NoSpelling::kNoWordFits:
            return "noWordFits";
    }
    return "";
}

}  // namespace phonewords
