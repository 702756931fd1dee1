/*
 * Converts between the locale's multibyte text and Latin-1 bytes, going through the C library's
 * wide characters. Counting and both conversions first ask BytesAreCharacters, and under plain
 * ASCII take each byte as it is. The results follow the LC_CTYPE in force, so setlocale has to run
 * before these calls; a process starts in the C locale. Each call keeps its own shift state, so
 * one text cannot disturb the next.
 */
#include "cli/LocaleText.h"

#include <langinfo.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace cli {
namespace {

// The C and POSIX locales: ASCII, in which a byte above 0x7F is no
// character at all; such bytes are taken as they are.
bool BytesAreCharacters() {
    // Latin-1 locales also have one byte per character, so the codeset's name, as glibc spells it,
    // has to tell ASCII apart.
    return MB_CUR_MAX == 1 && std::strcmp(::nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0;
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", value);
    return text;
}

}  // namespace

std::size_t LocaleCharacterCount(std::string_view text) {
    if (BytesAreCharacters()) return text.size();
    std::mbstate_t state{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::size_t length = std::mbrlen(text.data() + i, text.size() - i, &state);
        if (length == 0) length = 1;  // a zero byte
        // Both values are huge as unsigned numbers and would throw i far past the end; the state
        // is reset because a bad or unfinished sequence leaves it unusable.
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            state = std::mbstate_t{};
            length = 1;
        }
        i += length;
    }
    return count;
}

ProgramText FromLocale(std::string_view text) {
    if (BytesAreCharacters()) return {std::string(text), {}};
    std::string bytes;
    std::mbstate_t state{};
    for (std::size_t i = 0; i < text.size();) {
        wchar_t c = 0;
        std::size_t length = std::mbrtowc(&c, text.data() + i, text.size() - i, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            return {std::nullopt, "it is not valid text in the locale's character set (" +
                                      std::string(::nl_langinfo(CODESET)) + ")"};
        }
        // A zero byte is reported as length 0, which would keep the loop on the same byte forever.
        if (length == 0) length = 1;
        // The C library's wide characters are Unicode code points, and the
        // first 256 of them are Latin-1.
        if (static_cast<unsigned long>(c) > 0xFF) {
            return {std::nullopt, "it holds the character " + Hex(static_cast<unsigned>(c)) +
                                      ", which has no place in the program's character set "
                                      "(ISO 8859-1)"};
        }
        bytes += static_cast<char>(static_cast<unsigned char>(c));
        i += length;
    }
    return {bytes, {}};
}

bool SameInLocale(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }) ||
           BytesAreCharacters();
}

std::string ToLocale(std::string_view bytes) {
    if (BytesAreCharacters()) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size());
    std::mbstate_t state{};
    char buffer[MB_LEN_MAX];
    for (char byte : bytes) {
        auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            text += byte;
            continue;
        }
        // In a UTF-8 locale 0xE9 becomes the two bytes C3 A9.
        std::size_t length = std::wcrtomb(buffer, static_cast<wchar_t>(b), &state);
        if (length == static_cast<std::size_t>(-1)) {
            state = std::mbstate_t{};
            text += '?';
        } else {
            text.append(buffer, length);
        }
    }
    return text;
}

std::string LowerCaseAsTyped(std::string bytes) {
    const bool latin1 = !BytesAreCharacters();
    for (char& byte : bytes) {
        auto b = static_cast<unsigned char>(byte);
        // Capitals lie 0x20 below their small letters, so 0xC9 becomes 0xE9; 0xD7 is the
        // multiplication sign, and 0xDF is already a small letter.
        bool upper = (b >= 'A' && b <= 'Z') || (latin1 && b >= 0xC0 && b <= 0xDE && b != 0xD7);
        if (upper) byte = static_cast<char>(b + 0x20);
    }
    return bytes;
}

}  // namespace cli
