#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace phonewords {

// A phoneword read back into the number to dial.
struct ReadResult {
    // Not empty when the entry cannot be a phone number: the message for
    // the user. Nothing but `input` is set then.
    std::string error;
    std::string input;   // as written, without surrounding blanks
    std::string text;    // the number to dial, in the input's format: "1-800-468-5865"
    std::string digits;  // its digits: "18004685865"
    // The letters past the number's length, which are not dialled ("S" of
    // 1-800-MATTRESS), and where they start in `input`; npos when none.
    std::string notDialled;
    std::size_t notDialledAt = std::string::npos;
};

// Turns each letter into its keypad digit. Digits typed as digits keep the
// input's separators; beside letters the digits are grouped as the number's
// country writes it (1-877-KARS-4-KIDS dials 1-877-527-7454).
// `region` is for numbers written without "+" (empty: DefaultRegion()).
ReadResult ReadPhoneword(std::string_view phoneword, const std::string& region);

// What is said of a phoneword longer than its number:
// "'1-800-MATTRESS' is longer than the number: S not dialled".
std::string NotDialledNote(const ReadResult& result);

}  // namespace phonewords
