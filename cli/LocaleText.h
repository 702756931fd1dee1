#pragma once

// The terminal's text and the program's. The terminal hands over arguments
// in the locale's character set (LC_CTYPE); the program, as its window does,
// holds one character per byte, in ISO 8859-1 (Latin-1). In the C or POSIX
// locale each byte is one character and passes unchanged both ways.

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The number of characters `text` has in the locale; a byte that starts no
// character counts as one.
std::size_t LocaleCharacterCount(std::string_view text);

struct ProgramText {
    std::optional<std::string> bytes;  // the text in the program's character set
    std::string problem;               // else what kept it out, for a message
};

// `text` in the program's character set, or why it has no such form: a
// character outside Latin-1, or bytes that are no text in the locale.
ProgramText FromLocale(std::string_view text);

// Whether the program's `bytes` read the same in the locale's character
// set, so need no ToLocale: ASCII does, and in the C locale any bytes do.
bool SameInLocale(std::string_view bytes);

// The program's bytes in the locale's character set; a character the
// locale cannot show becomes '?'.
std::string ToLocale(std::string_view bytes);

// Upper-case letters in lower case, as the window's word fields turn them:
// A-Z, and in a locale that has them the Latin-1 letters À-Þ (but ×).
std::string LowerCaseAsTyped(std::string bytes);

}  // namespace cli
