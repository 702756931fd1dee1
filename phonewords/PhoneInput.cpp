/*
 * Reads a typed phone number in one pass into its digits and, for each digit, its offset, whether
 * it was a letter and whether a separator came before it. These four sequences grow together, so
 * one index means the same digit in all of them, and offsets count from the trimmed text kept
 * beside them. A failure comes back as a status with a message quoting the entry, and what was
 * read up to then stays in the output.
 */
#include "phonewords/PhoneInput.h"

#include <algorithm>

#include "keypad/LetterMap.h"
#include "phonewords/QuotedEntry.h"

using util::Status;

using keypad::GetKeyDigit;

namespace phonewords {

namespace {

// The most of a too long entry that its message quotes.
constexpr std::size_t kQuotedCharacters = 40;

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '-' || c == '.' || c == '/' || c == '(' || c == ')';
}

}  // namespace

// Returns the character 0, not '0', for a character with no key; the parser relies on that to go
// on to the separator test.
char LetterDigit(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string_view digit = GetKeyDigit(c);
    return digit.empty() ? 0 : digit[0];
}

Status ParsePhoneInput(std::string_view text, PhoneInput& out, std::size_t maxDigits,
                       std::size_t maxBytes) {
    // Clears what an earlier call left, so `text` must not view into `out`.
    out = PhoneInput();
    // Tested before trimming, so surrounding blanks count towards the limit.
    if (text.size() > maxBytes) {
        out.text = std::string(text.substr(0, maxBytes));
        return Status::BadInput(QuotedEntry(text, kQuotedCharacters) +
                                " is too long to be a phone number (more than " +
                                std::to_string(maxBytes) + " characters)");
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    out.text = std::string(text);
    if (text.empty()) return Status::BadInput("an empty entry is not a phone number");

    // A leading "+" or "00", after any opening parenthesis or blank.
    std::size_t first = text.find_first_not_of(" \t(");
    std::size_t start = 0;
    if (first != std::string_view::npos && text[first] == '+') {
        out.international = true;
        start = first + 1;
    } else if (first != std::string_view::npos && text.substr(first, 2) == "00") {
        out.international = true;
        start = first + 2;
    }
    // Room for the digits of any number that fits, given at once (with no
    // limit, std::string::npos, as many as the characters).
    const std::size_t room = std::min(text.size(), std::max(maxDigits, maxDigits + 1));
    out.digits.reserve(room);
    out.at.reserve(room);
    out.letter.reserve(room);
    out.groupBreak.reserve(room);
    bool separated = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Skips the prefix and what stands before it: "0044 20" gives start 2, digits "4420" and
        // offsets 2, 3, 5, 6. A "+" further on is refused.
        if (i < start) continue;
        char digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c;
        } else if ((digit = LetterDigit(c)) != 0) {
        } else if (IsSeparator(c)) {
            separated = true;
            continue;
        } else {
            return Status::BadInput(QuotedEntry(out.text) + " is not a phone number: " +
                                    QuotedEntry(text.substr(i, CharacterLength(text.substr(i)))) +
                                    " has no place in one");
        }
        // Must run before the digit is appended: the empty test is what keeps the "(" of "(800)"
        // from marking a break before the first digit.
        out.groupBreak.push_back(separated && !out.digits.empty());
        separated = false;
        out.digits += digit;
        out.at.push_back(i);
        out.letter.push_back(!(c >= '0' && c <= '9'));
    }
    if (out.digits.empty())
        return Status::BadInput(QuotedEntry(out.text) + " is not a phone number: it has no digits");
    // Tested after the loop so that the message can give the full digit count.
    if (out.digits.size() > maxDigits) return Status::BadInput(TooManyDigits(out));
    return Status::Ok();
}

std::string TooManyDigits(const PhoneInput& input) {
    return QuotedEntry(input.text) + " is not a phone number: it has " +
           std::to_string(input.digits.size()) + " digits, and at most " +
           std::to_string(kMaxNumberDigits) + " fit";
}

}  // namespace phonewords
