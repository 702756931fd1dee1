// Phone input parsing on any bytes: it is taken or refused with a message,
// never both; what it takes is 1 to 15 digits, each standing where the
// input has that digit or a letter of it, with one place, letter flag and
// group break per digit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzWorkDir.h"
#include "phonewords/PhoneInput.h"

using util::Status;
using util::StatusCode;

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    phonewords::PhoneInput input;
    const Status parsed = phonewords::ParsePhoneInput(text, input);
    Check(text.find(input.text) != std::string_view::npos, "the text kept is the input's own");
    if (!parsed.ok()) {
        Check(parsed.code() == StatusCode::kBadInput, "a refusal is bad input");
        Check(!parsed.message().empty(), "a refusal says why");
        return 0;
    }
    const std::size_t digits = input.digits.size();
    Check(digits >= 1 && digits <= phonewords::kMaxNumberDigits, "1 to 15 digits");
    Check(input.at.size() == digits && input.letter.size() == digits &&
              input.groupBreak.size() == digits,
          "one place, letter flag and group break per digit");
    Check(!input.groupBreak[0], "no group break before the first digit");
    for (std::size_t i = 0; i < digits; ++i) {
        Check(i == 0 || input.at[i] > input.at[i - 1], "digits in the order written");
        Check(input.at[i] < input.text.size(), "each digit's place lies in the text");
        const char c = input.text[input.at[i]];
        const char digit = input.letter[i] ? phonewords::LetterDigit(c) : c;
        Check(digit == input.digits[i], "each digit is the character at its place");
        Check(input.letter[i] == !(c >= '0' && c <= '9'), "letters are flagged");
    }
    return 0;
}
