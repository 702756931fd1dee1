/*
 * Builds a printable quoted string by walking raw bytes one character at a time. QuotedEntry takes
 * as many bytes per step as CharacterLength reports, and that is at least 1 for non-empty text, so
 * the walk ends. A length of 1 covers both ASCII and malformed bytes; QuotedEntry tells them apart
 * by value.
 */
#include "phonewords/QuotedEntry.h"

namespace phonewords {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    // C0 and C1 could start only overlong forms, and F5 upward only values past U+10FFFF, so they
    // get 0 and return 1 below.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // The size check keeps byte(i) within a character cut off at the end of `text`.
    if (length <= 1 || text.size() < length) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!Continuation(byte(i))) return 1;
    }
    // No overlong form, no surrogate, nothing past U+10FFFF.
    unsigned char second = byte(1);
    // For example, ED A0 80 would be the surrogate U+D800.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 1;
    }
    return length;
}

std::string QuotedEntry(std::string_view text, std::size_t maxCharacters) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size(); ++shown) {
        // Tested only while bytes remain, so a text of exactly `maxCharacters` gets no dots.
        if (shown == maxCharacters) {
            quoted += "...";
            break;
        }
        std::size_t length = CharacterLength(text.substr(at));
        unsigned char c = static_cast<unsigned char>(text[at]);
        // U+0080 to U+009F are C2 80 to C2 9F.
        bool control = length == 1 ? c < 0x20 || c >= 0x7F
                                   : c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (control) {
            // Both bytes of a C1 control are escaped: U+0085 becomes \xC2\x85.
            for (std::size_t i = 0; i < length; ++i) {
                unsigned char b = static_cast<unsigned char>(text[at + i]);
                quoted += "\\x";
                quoted += kHex[b >> 4];
                quoted += kHex[b & 0xF];
            }
        } else if (c == '\\') {
            // Doubling keeps a typed \x1B distinct from an escaped byte.
            quoted += "\\\\";
        } else {
            quoted.append(text, at, length);
        }
        at += length;
    }
    quoted += '\'';
    return quoted;
}

}  // namespace phonewords
