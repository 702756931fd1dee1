#include "phonewords/ReadPhoneword.h"

#include <algorithm>

#include "phonewords/NumberPlan.h"
#include "phonewords/NumberWriting.h"
#include "phonewords/PhoneInput.h"
#include "phonewords/QuotedEntry.h"
#include "phonewords/ServiceNumbers.h"

using util::Status;

namespace phonewords {

namespace {

// The writing of the digits dialled, placed as a number of their own.
NumberWriting DialledWriting(const PhoneInput& input, std::size_t dialled,
                             const std::string& region) {
    PhoneInput number = input;
    number.digits.resize(dialled);
    number.at.resize(dialled);
    number.letter.resize(dialled);
    number.groupBreak.resize(dialled);
    NumberWriting writing = WritingOf(number, PlaceNumber(number, region));
    writing.groupBreak.resize(input.digits.size(), false);
    return writing;
}

}  // namespace

ReadResult ReadPhoneword(std::string_view phoneword, const std::string& region) {
    ReadResult result;
    PhoneInput input;
    // A phoneword may run past the longest number; what does is not dialled.
    Status parsed = ParsePhoneInput(phoneword, input, std::string::npos);
    result.input = input.text;
    if (!parsed.ok()) {
        result.error = parsed.message();
        return result;
    }
    const std::string where = region.empty() ? DefaultRegion() : region;
    std::size_t dialled = DialledDigits(input, where);
    // A service number is as long as its kind, though its country has
    // longer numbers (Australia's 1800 numbers have 10 digits).
    const std::size_t service = ServiceNumberDigits(input, where);
    if (service > 0 && service < dialled &&
        std::find(input.letter.begin() + static_cast<std::ptrdiff_t>(service),
                  input.letter.begin() + static_cast<std::ptrdiff_t>(dialled),
                  true) != input.letter.begin() + static_cast<std::ptrdiff_t>(dialled))
        dialled = service;
    if (dialled > kMaxNumberDigits) {
        // No number is longer: past it only letters may be left out.
        if (std::find(input.letter.begin() + kMaxNumberDigits, input.letter.end(), true) ==
            input.letter.end()) {
            result.error = TooManyDigits(input);
            return result;
        }
        dialled = kMaxNumberDigits;
    }
    result.digits = input.digits.substr(0, dialled);
    const NumberWriting writing = DialledWriting(input, dialled, where);

    // The input's characters up to the last dialled digit, each letter as
    // its digit; what follows it, when letters are left over, is not dialled.
    std::size_t end = dialled < input.digits.size() ? input.at[dialled] : input.text.size();
    if (dialled < input.digits.size()) {
        result.notDialledAt = end;
        for (std::size_t d = dialled; d < input.digits.size(); ++d)
            result.notDialled += input.text[input.at[d]];
        end = input.at[dialled - 1] + 1;
    }
    // Between two digits written as digits the input's characters stay.
    // Beside a letter the number is grouped as its country writes it: the
    // input's separators stay only where a group starts (parentheses
    // always), so that 1-877-KARS-4-KIDS dials 1-877-527-7454. A number that
    // could not be placed keeps the input's separators throughout.
    const bool grouped = std::find(writing.groupBreak.begin(), writing.groupBreak.end(), true) !=
                         writing.groupBreak.end();
    std::size_t d = 0;
    for (std::size_t x = 0; x < end; ++x) {
        if (d < input.digits.size() && input.at[d] == x) {
            // Characters run together are grouped as the number is written.
            if (d > 0 && input.at[d - 1] + 1 == x && writing.groupBreak[d])
                result.text += writing.separator;
            result.text += input.digits[d++];
            continue;
        }
        const char c = input.text[x];
        const bool besideLetter =
            d > 0 && d < input.digits.size() && (input.letter[d - 1] || input.letter[d]);
        if (grouped && besideLetter && !writing.groupBreak[d] && c != '(' && c != ')') continue;
        result.text += c;
    }
    return result;
}

std::string NotDialledNote(const ReadResult& result) {
    return QuotedEntry(result.input) + " is longer than the number: " + result.notDialled +
           " not dialled";
}

}  // namespace phonewords
