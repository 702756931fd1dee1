#pragma once

#include <string_view>

#include "util/Status.h"

namespace keypad {

// The combinations file of a decode.
inline constexpr std::string_view kCombinationsFile = "combos.dat";

// Writes every letter combination of `number` (0 to 10 characters) to
// "combos.dat" in text mode, one per line, the first position varying
// slowest, so the lines come out in ascending byte order. A number that is
// empty or holds a character without letters gives an empty file.
//
// Fails with "Error opening 'combos.dat' for writing" when the file cannot
// be created, or "Error writing 'combos.dat'" when a write or the close
// fails; the half-written file is then removed.
util::Status GenerateCombinations(std::string_view number);

}  // namespace keypad
