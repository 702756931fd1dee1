#pragma once

#include <cstddef>
#include <vector>

#include "phonewords/NumberPlan.h"
#include "phonewords/PhoneInput.h"

namespace phonewords {

// How a number is written where the input runs its characters together:
// the groups its country writes it in, and the character between them.
struct NumberWriting {
    // For each input digit, whether a group starts there (never the first).
    // All false when the number could not be placed.
    std::vector<bool> groupBreak;
    char separator = '-';
};

// The groups of a placed number: the library's groups of the national
// number, and a break after a country code in front of it, written with
// "+" or "00", or as North American numbers repeat it ("1-800"); a national
// trunk prefix stays with the digits after it ("0800"). The separator is
// the input's own when it has one, else a hyphen for a North American
// number and a space for the others.
NumberWriting WritingOf(const PhoneInput& input, const NumberPlace& place);

}  // namespace phonewords
