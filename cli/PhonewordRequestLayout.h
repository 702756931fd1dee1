#pragma once

// The byte layout of the phoneword request (cli/PhonewordRequestFormat.h),
// shared by its writer and its reader. The head is kName, the version and
// the body's length.
//
// The body, in order; a number is four bytes, least significant first, a
// text its length as a number and then its bytes:
//   verb            1 byte: 0 spell, 1 read
//   switches        1 byte: kSpellAll, kAllWords, kCount, kJson, kBatch
//   top, keep, max-words   each 1 byte (0 unset, 1 set) and a number
//   region          1 byte (0 unset, 1 set) and a text
//   usage, data folder     texts
//   entries         their number, then each as a text

#include <cstdint>
#include <string_view>

namespace cli::request_layout {

inline constexpr std::string_view kName = "LRVNPWRQ";

enum Switch : std::uint8_t {
    kSpellAll = 1,
    kAllWords = 2,
    kCount = 4,
    kJson = 8,
    kBatch = 16,
};
inline constexpr std::uint8_t kAllSwitches = kSpellAll | kAllWords | kCount | kJson | kBatch;

}  // namespace cli::request_layout
