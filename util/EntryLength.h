#pragma once

#include <cstddef>

namespace util {

// The longest entry the program takes: a number of up to 10 digits, a word
// of up to 10 letters. The prompts, the staging, the dictionary names, the
// combinations of a number and the command line all stop there.
inline constexpr std::size_t kMaxEntryLength = 10;

}  // namespace util
