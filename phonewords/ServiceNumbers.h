#pragma once

#include <cstddef>
#include <string>

#include "phonewords/NumberPlan.h"
#include "phonewords/PhoneInput.h"

namespace phonewords {

// Service numbers that keep their prefix where the phone-number library
// leaves it out (Australia's 13 numbers, which it places without a
// destination code) or where its data lacks them (Australia's 1300 and
// 1800, New Zealand's 0800 and 0508, the UK's 0800): a table of them,
// without the library.

// The service number `input` is, placed from the table, or nothing placed.
NumberPlace PlaceServiceNumber(const PhoneInput& input, const std::string& region);

// The most digits a service number of the table that `input` starts with
// has, the digits before its prefix included (Australia's 1800 numbers:
// 10), or 0 for none; the longest prefix decides (1300 over 13).
std::size_t ServiceNumberDigits(const PhoneInput& input, const std::string& region);

// `place`, the library's, or the service number's place where the table
// has the number and keeps more of it.
NumberPlace WithServiceNumber(NumberPlace place, const PhoneInput& input,
                              const std::string& region);

}  // namespace phonewords
