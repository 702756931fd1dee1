#pragma once

// How the program's byte strings become the characters controls show, and
// back. Every byte is one Latin-1 character, so every byte shows and every
// character a control accepts is one byte.

#include <QString>
#include <string>
#include <string_view>

namespace platform::ui {

// In a multi-line control each CR LF pair is one line break; a CR or LF on
// its own shows as its control picture (U+240D, U+240A) so that no byte is
// lost or merged with a neighbour. Single-line text maps byte for byte.
QString TextFromBytes(std::string_view bytes, bool multiline);

// The inverse of TextFromBytes. A character with no Latin-1 form (controls
// refuse them as they are typed) becomes '?'.
std::string BytesFromText(const QString& text, bool multiline);

// Returns true iff every character of `text` has a Latin-1 form.
bool IsLatin1(const QString& text);

// The text a static control shows. Unless `noPrefix`, '&' marks the next
// character as the control's mnemonic and does not show; "&&" shows one '&'.
QString StaticDisplayText(std::string_view text, bool noPrefix);

}  // namespace platform::ui
