// Reading a phoneword back on any bytes, in a few regions: an entry that
// parses is read, one that does not is refused with the parser's message;
// the number to dial is a start of the entry's digits no longer than any
// number, and what is not dialled lies in the entry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzWorkDir.h"
#include "phonewords/PhoneInput.h"
#include "phonewords/ReadPhoneword.h"

using util::Status;

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the region of numbers written without "+".
    static const char* const kRegions[] = {"", "US", "GB", "AU", "NZ", "DE", "FR", "JP"};
    const std::string region = kRegions[data[0] % std::size(kRegions)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const phonewords::ReadResult read = phonewords::ReadPhoneword(text, region);
    phonewords::PhoneInput input;
    // A phoneword may run past the longest number: parsed without a limit.
    const Status parsed = phonewords::ParsePhoneInput(text, input, std::string::npos);
    Check(read.input == input.text, "the input as written, without surrounding blanks");
    if (!parsed.ok()) {
        Check(read.error == parsed.message(), "a refusal carries the parser's message");
        return 0;
    }
    if (!read.error.empty()) {
        // Only a number with no country's length to cut it to, and no letter
        // past 15 digits, is refused.
        bool letterPast = false;
        for (std::size_t d = phonewords::kMaxNumberDigits; d < input.letter.size(); ++d)
            letterPast = letterPast || input.letter[d];
        Check(input.digits.size() > phonewords::kMaxNumberDigits && !letterPast &&
                  read.error == phonewords::TooManyDigits(input),
              "an entry that parses is read, unless too long in digits alone");
        return 0;
    }
    Check(!read.digits.empty(), "a number to dial");
    Check(read.digits.size() <= phonewords::kMaxNumberDigits, "no more digits than any number");
    Check(input.digits.compare(0, read.digits.size(), read.digits) == 0,
          "the number dialled starts the entry's digits");
    Check(read.digits.find_first_not_of("0123456789") == std::string::npos, "digits only");
    Check(read.text.find_first_not_of("0123456789 -.()/+\t") == std::string::npos,
          "the number to dial holds no letter");
    if (read.notDialledAt == std::string::npos) {
        Check(read.notDialled.empty(), "nothing left over without a place for it");
    } else {
        Check(read.notDialledAt < read.input.size(), "what is not dialled lies in the entry");
    }
    return 0;
}
