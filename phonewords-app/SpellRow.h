#pragma once

// One result of the phoneword search as the window shows it: the core's
// result turned into text for display, nothing worked out again.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

namespace phonewords::app {

struct ShownWord {
    QString word;        // in capitals, as in the phoneword
    QString commonness;  // as the core words it, e.g. "common"
};

struct SpellRow {
    QString text;        // the phoneword, e.g. "1-800-FLOWERS"
    int keptDigits = 0;  // leading digits of the number that are kept as digits
    QList<ShownWord> words;
    QString coveredDigits;  // the digits the words spell, e.g. "3569377"
    int spelledDigits = 0;  // digits that could be spelled (after the kept part)
    QString why;            // why it ranks where it does, as the search words it
    QByteArray json;        // the result as one JSON object
};

// The words with their commonness, as one line: "GOT (9), JUNK (7)".
QString WordsText(const QList<ShownWord>& words);

// What one piece of a phoneword's text is, for drawing it.
enum class PieceKind { Kept, Word, Digit, Separator };

struct Piece {
    QString text;
    PieceKind kind;
};

// Splits a phoneword into its kept digits, words, unspelled digits and
// separators. The first `keptDigits` digits are the kept part; capitals are
// words (a hyphen between two of them stays with the words).
QList<Piece> SplitPhoneword(const QString& text, int keptDigits);

}  // namespace phonewords::app

Q_DECLARE_METATYPE(phonewords::app::SpellRow)
