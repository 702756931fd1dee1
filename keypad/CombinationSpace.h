#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/EntryLength.h"

namespace keypad {

// The letter combinations of a number, numbered in the order the generator
// writes them: a mixed-radix count whose last position turns fastest. Maps a
// combination to its number and back without listing any of them.
class CombinationSpace {
  public:
    static constexpr std::size_t kMaxLength = util::kMaxEntryLength;
    static constexpr std::uint64_t kNotInSpace = UINT64_MAX;

    // A number longer than kMaxLength, empty, or holding a character without
    // letters has no combinations.
    explicit CombinationSpace(std::string_view number);

    std::size_t length() const { return length_; }
    // How many combinations there are; at most 4 to the 10th.
    std::uint64_t size() const { return size_; }

    // The number of `word` in the order, or kNotInSpace when it is not one
    // of the combinations.
    std::uint64_t IndexOf(std::string_view word) const {
        if (word.size() != length_ || size_ == 0) return kNotInSpace;
        std::uint64_t index = 0;
        for (std::size_t k = 0; k < length_; ++k) {
            int digit = digit_[k][static_cast<unsigned char>(word[k])];
            if (digit < 0) return kNotInSpace;
            index = index * groups_[k].size() + static_cast<unsigned>(digit);
        }
        return index;
    }

    // Writes the length() letters of combination `index` (below size()).
    void WordAt(std::uint64_t index, char* out) const;

    // Steps the length() letters at `word`, a combination, to the next one.
    // Returns false, leaving the first combination there, after the last.
    bool Next(char* word) const {
        for (std::size_t k = length_; k > 0;) {
            --k;
            char next = next_[k][static_cast<unsigned char>(word[k])];
            if (next != 0) {
                word[k] = next;
                return true;
            }
            word[k] = groups_[k][0];
        }
        return false;
    }

  private:
    std::size_t length_ = 0;
    std::uint64_t size_ = 0;
    std::array<std::string_view, kMaxLength> groups_{};
    // The place of each byte in the group of each position, or -1.
    std::array<std::array<std::int8_t, 256>, kMaxLength> digit_{};
    // The letter after each letter of the group of each position; 0 after
    // the group's last letter.
    std::array<std::array<char, 256>, kMaxLength> next_{};
};

}  // namespace keypad
