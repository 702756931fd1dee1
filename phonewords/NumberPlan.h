#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "phonewords/PhoneInput.h"

namespace phonewords {

// What the phone-number library tells about a number: which of its leading
// digits are the country code and the national destination code (the area
// code, or a toll-free prefix such as 800, 0800 or 1300), and the groups it
// is written in. The library's data is loaded on first use and is safe to
// read from any number of threads. A thread that has placed a few numbers
// places the rest from their plan (NumberPlanCache.h), with the same
// results; and Australia's 13, 1300 and 1800, New Zealand's 0800 and 0508
// and the UK's 0800 numbers keep their prefix even where the library does
// not place them so.

// The region for numbers written without "+": the country of the locale
// (LC_ALL, LC_TELEPHONE, LANG, as in "en_GB.UTF-8"), or "US".
std::string DefaultRegion();

// True iff `region` is a two-letter region the library knows ("US", "DE").
bool KnownRegion(const std::string& region);

struct NumberPlace {
    bool placed = false;         // false: the library could not place the number
    std::size_t keptDigits = 0;  // leading digits of the input that are the prefix
    std::string kept;            // the prefix written internationally, "+1 800"
    // For each input digit, whether a group of the number as the library
    // writes it starts there.
    std::vector<bool> groupBreak;
};

NumberPlace PlaceNumber(const PhoneInput& input, const std::string& region);

// How many of the input's digits a number can have: all of them, or fewer
// when the number would be too long for its country and a letter is among
// the digits past its length (1-800-MATTRESS dials 1-800-MATTRES,
// 1-800-FLOWERS-4-YOU dials 1-800-FLOWERS).
std::size_t DialledDigits(const PhoneInput& input, const std::string& region);

// Loads the library's data now rather than on first use, so that a caller
// can have it done on another thread while the words load.
void LoadNumberPlan();

}  // namespace phonewords
