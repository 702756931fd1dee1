#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/Status.h"

namespace phonewords {

// At most this many digits: the longest international number (E.164).
inline constexpr std::size_t kMaxNumberDigits = 15;

// At most this many bytes: room for any number as people write it, with
// its separators and a phoneword's words past its length. A longer entry
// is refused before it is read.
inline constexpr std::size_t kMaxPhoneEntryBytes = 256;

// At most this many bytes in the dialled part of an entry as ReadPhoneword
// writes it out: the entry's characters, with at most one separator more
// before each digit dialled.
inline constexpr std::size_t kMaxDialledTextBytes = kMaxPhoneEntryBytes + kMaxNumberDigits;

// A phone number as a person writes it: digits, letters (which stand for
// their keypad digits), the separators space, hyphen, dot, slash and
// parentheses, and a leading "+" or "00" for an international number.
struct PhoneInput {
    std::string text;             // as written, without surrounding blanks
    std::string digits;           // its digits, letters turned into theirs; "+"/"00" left out
    std::vector<std::size_t> at;  // for each digit, where it stands in `text`
    std::vector<bool> letter;     // for each digit, whether `text` has a letter there
    bool international = false;   // written with "+" or "00"
    // For each digit, whether a separator stands between it and the digit
    // before (never for the first): the number's own groups.
    std::vector<bool> groupBreak;
};

// Reads `text`; fails with kBadInput and the message for the user when it
// cannot be a phone number (longer than `maxBytes`, no digits, more than
// `maxDigits`, or a character that has no place in one).
util::Status ParsePhoneInput(std::string_view text, PhoneInput& out,
                             std::size_t maxDigits = kMaxNumberDigits,
                             std::size_t maxBytes = kMaxPhoneEntryBytes);

// The message for an input with more than kMaxNumberDigits digits.
std::string TooManyDigits(const PhoneInput& input);

// The keypad digit of a letter of either case, or 0.
char LetterDigit(char c);

}  // namespace phonewords
