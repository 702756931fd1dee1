#pragma once

#include <cstddef>
#include <string_view>

namespace phonewords {

// Why a number that could be read has no spelling.
enum class NoSpelling {
    kNone,            // it has one
    kEveryDigitKept,  // no digit is left after the kept part
    kOnlyZeroAndOne,  // the digits left are only 0 and 1, which have no letters
    kTooShort,        // fewer than kShortRun digits with letters stand together
    kNoWordFits,      // no word of the dictionaries fits the digits left
};

// Digits with letters standing together fewer than this: too short for
// most words.
inline constexpr std::size_t kShortRun = 3;

// The most digits with letters (2 to 9) that stand together in `digits`.
std::size_t LongestLetterRun(std::string_view digits);

// Why `digits`, the first `kept` of them kept as digits, have no spelling,
// given that they have none.
NoSpelling NoSpellingOf(std::string_view digits, std::size_t kept);

// Its name in JSON: "everyDigitKept", "onlyZeroAndOne", "tooShort",
// "noWordFits"; empty for kNone.
std::string_view NoSpellingName(NoSpelling reason);

}  // namespace phonewords
