/*
 * Turns the parts of a search result into text and into pieces for drawing. SplitPhoneword walks
 * the text once, giving each character a kind and joining neighbours of the same kind.
 */
#include "phonewords-app/SpellRow.h"

#include <QStringList>

namespace phonewords::app {

QString WordsText(const QList<ShownWord>& words) {
    QStringList shown;
    for (const ShownWord& word : words) {
        shown << (word.commonness.isEmpty() ? word.word
                                            : QString("%1 (%2)").arg(word.word, word.commonness));
    }
    return shown.join(", ");
}

// "1-800-FLOWERS" with 4 kept digits gives "1" kept, "-" separator, "800" kept, "-" separator and
// "FLOWERS" word.
QList<Piece> SplitPhoneword(const QString& text, int keptDigits) {
    QList<Piece> pieces;
    int digitsSeen = 0;
    auto kindAt = [&](int i) {
        QChar c = text[i];
        if (c.isDigit()) return digitsSeen < keptDigits ? PieceKind::Kept : PieceKind::Digit;
        if (c.isLetter()) return PieceKind::Word;
        // A hyphen joining two words belongs to them (GOT-JUNK).
        if (i > 0 && i + 1 < text.size() && text[i - 1].isLetter() && text[i + 1].isLetter()) {
            return PieceKind::Word;
        }
        return PieceKind::Separator;
    };
    for (int i = 0; i < text.size(); ++i) {
        // The kind is taken before the digit is counted; the other way round, the last kept digit
        // would come out as an unspelled one.
        PieceKind kind = kindAt(i);
        if (text[i].isDigit()) ++digitsSeen;
        if (!pieces.isEmpty() && pieces.back().kind == kind) {
            pieces.back().text += text[i];
        } else {
            pieces.append({QString(text[i]), kind});
        }
    }
    return pieces;
}

}  // namespace phonewords::app
