#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace phonewords {

// `text` between single quotes, as a message shows an entry: safe to print
// on a terminal and never cut at a zero byte. Each well-formed UTF-8
// character stands whole; a control byte (below 0x20, 0x7F), a C1 control
// character (U+0080 to U+009F) and a byte that starts no well-formed
// character are written as "\x1B", and a backslash as "\\". At most
// `maxCharacters` characters of `text` are shown, then "...".
std::string QuotedEntry(std::string_view text, std::size_t maxCharacters = std::string::npos);

// The length of the well-formed UTF-8 character at the start of `text`, or
// 1 when none starts there.
std::size_t CharacterLength(std::string_view text);

}  // namespace phonewords
