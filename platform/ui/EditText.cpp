/*
 * Maps byte strings to control text and back, one Latin-1 character per byte. TextFromBytes and
 * BytesFromText mirror each other's multi-line substitutions, so a change to one needs the same
 * change in the other. StaticDisplayText works one way only, for labels.
 */
#include "platform/ui/EditText.h"

namespace platform::ui {

namespace {
constexpr char16_t kCarriageReturnPicture = u'\u240D';
constexpr char16_t kLineFeedPicture = u'\u240A';
}  // namespace

QString TextFromBytes(std::string_view bytes, bool multiline) {
    if (!multiline) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char byte = bytes[i];
        // The bounds test guards a CR in last place. "a\r\r\n" gives a, the CR picture, then one
        // line break.
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            text += QChar(u'\n');
            ++i;
        } else if (byte == '\r') {
            text += QChar(kCarriageReturnPicture);
        } else if (byte == '\n') {
            text += QChar(kLineFeedPicture);
        } else {
            // Without the step through unsigned char, a signed 0xE9 would widen to U+FFE9 instead
            // of U+00E9.
            text += QChar(static_cast<char16_t>(static_cast<unsigned char>(byte)));
        }
    }
    return text;
}

std::string BytesFromText(const QString& text, bool multiline) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        char16_t code = c.unicode();
        // In single-line text a line feed stays one byte, but a picture character becomes '?'.
        if (multiline && code == u'\n') {
            bytes += "\r\n";
        } else if (multiline && code == kCarriageReturnPicture) {
            bytes += '\r';
        } else if (multiline && code == kLineFeedPicture) {
            bytes += '\n';
        } else if (code <= 0xFF) {
            bytes += static_cast<char>(code);
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

bool IsLatin1(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > 0xFF) return false;
    }
    return true;
}

QString StaticDisplayText(std::string_view text, bool noPrefix) {
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (noPrefix) return shown;
    QString result;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The character after '&' is copied unexamined, so "a&&b" shows "a&b"; a trailing '&'
        // vanishes.
        if (shown[i] == u'&') {
            if (i + 1 < shown.size()) result += shown[++i];
            continue;
        }
        result += shown[i];
    }
    return result;
}

}  // namespace platform::ui
