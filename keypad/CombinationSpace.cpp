/*
 * Builds letter tables for each position of a number and turns an index into its combination by
 * mixed-radix division.
 */
#include "keypad/CombinationSpace.h"

#include "keypad/LetterMap.h"

namespace keypad {

CombinationSpace::CombinationSpace(std::string_view number) {
    for (auto& row : digit_) row.fill(-1);
    if (number.empty() || number.size() > kMaxLength) return;
    std::uint64_t size = 1;
    for (std::size_t k = 0; k < number.size(); ++k) {
        groups_[k] = GetLetterGroup(number[k]);
        if (groups_[k].empty()) return;
        for (std::size_t d = 0; d < groups_[k].size(); ++d) {
            unsigned char letter = static_cast<unsigned char>(groups_[k][d]);
            digit_[k][letter] = static_cast<std::int8_t>(d);
            next_[k][letter] = d + 1 < groups_[k].size() ? groups_[k][d + 1] : 0;
        }
        size *= groups_[k].size();
    }
    // Set only once every position has letters, so an early return leaves the space empty.
    length_ = number.size();
    size_ = size;
}

void CombinationSpace::WordAt(std::uint64_t index, char* out) const {
    // The last position turns fastest, so it is divided out first: for "23", index 5 leaves 2
    // ('f'), then 1 ('b'), giving "bf".
    for (std::size_t k = length_; k > 0;) {
        --k;
        std::size_t radix = groups_[k].size();
        out[k] = groups_[k][index % radix];
        index /= radix;
    }
}

}  // namespace keypad
