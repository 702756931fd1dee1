/*
 * Draws the keys of a chosen phoneword as a row of boxes, each with its digit and letters and the
 * used letter highlighted. setPhoneword() turns the text into keys_ through KeysOf, then refreshes
 * the spoken description, the layout and the picture. The size hints and paintEvent() share
 * keySize(), so the room asked for matches what is drawn.
 */
#include "phonewords-app/KeypadView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "phonewords/PhoneInput.h"

namespace phonewords::app {
namespace {

constexpr int kGap = 4;
constexpr int kPad = 4;

// Asks LetterDigit about each letter instead of keeping a second table, so the letters drawn agree
// with the digits KeysOf assigns. A digit no letter maps to gets an empty string.
QString KeyLetters(QChar digit) {
    QString letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (phonewords::LetterDigit(c) == digit.toLatin1()) letters += QChar(c).toUpper();
    }
    return letters;
}

QFont LetterFont(const QFont& base) {
    QFont font = base;
    // pointSizeF() is -1 for a font sized in pixels; such a font keeps its size.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

QFont DigitFont(const QFont& base) {
    QFont font = base;
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    return font;
}

}  // namespace

// Makes one key for each digit or mapped ASCII letter and skips the rest, so keptDigits counts
// keys, not characters: with 4 kept, "1-800-FLOWERS" has 1, 8, 0, 0 kept and F is the first key
// that is not.
QList<KeypadKey> KeysOf(const QString& text, int keptDigits) {
    QList<KeypadKey> keys;
    // An international "00" is dialled before the kept part.
    QString start = text.trimmed();
    while (start.startsWith('(')) start.remove(0, 1);
    // The two zeros become keys of their own, so the count grows with them: "0044 20..." with 4
    // kept marks the first six keys.
    if (start.startsWith("00")) keptDigits += 2;
    for (QChar c : text) {
        KeypadKey key;
        if (c.isDigit()) {
            key.digit = c;
        } else if (c.isLetter() && c.unicode() < 128) {
            char digit = phonewords::LetterDigit(c.toLatin1());
            if (digit == 0) continue;
            key.digit = QChar(digit);
            key.used = c.toUpper();
        } else {
            continue;
        }
        key.letters = KeyLetters(key.digit);
        // The size before the append is this key's index.
        key.kept = keys.size() < keptDigits;
        keys.append(key);
    }
    return keys;
}

KeypadView::KeypadView(QWidget* parent) : QWidget(parent) {
    setObjectName("keypad");
    setAccessibleName(tr("Keys of the chosen phoneword"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void KeypadView::setPhoneword(const QString& text, int keptDigits, int most) {
    keys_ = KeysOf(text, keptDigits);
    // A negative limit means none. The cut comes before the description is built, so that what is
    // read out matches what is drawn.
    if (most >= 0 && keys_.size() > most) keys_.resize(most);
    // Read out as key and letter: "3 F, 5 L, ..."; kept digits alone.
    QStringList spoken;
    for (const KeypadKey& key : keys_) {
        spoken << (key.used.isNull() ? QString(key.digit)
                                     : QString("%1 %2").arg(key.digit, key.used));
    }
    setAccessibleDescription(spoken.join(", "));
    // The number of keys changes sizeHint(), so the layout has to ask again; update() alone would
    // only repaint.
    updateGeometry();
    update();
}

QSize KeypadView::keySize() const {
    QFontMetrics digit(DigitFont(font()));
    QFontMetrics letters(LetterFont(font()));
    QFont bold = LetterFont(font());
    bold.setBold(true);
    // Measured for the widest group in bold, so the key size does not depend on which letter is
    // used.
    int width =
        std::max({digit.horizontalAdvance("8"), QFontMetrics(bold).horizontalAdvance("WXYZ"),
                  letters.horizontalAdvance("WXYZ")}) +
        2 * kPad;
    return {width, digit.height() + letters.height() + 3 * kPad};
}

QSize KeypadView::sizeHint() const {
    QSize key = keySize();
    // Asks for at least 11 keys' width, so short or empty input does not shrink the hint.
    qsizetype count = std::max<qsizetype>(keys_.size(), 11);
    return {static_cast<int>(count) * (key.width() + kGap), key.height() + 2};
}

// Zero width lets a layout squeeze the view, since paintEvent() narrows the keys to fit.
QSize KeypadView::minimumSizeHint() const { return {0, keySize().height() + 2}; }

void KeypadView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    QSize size = keySize();
    // Keys shrink, down to their letters' width, to fit the width there is.
    int available = width() - 1;
    // The empty case avoids a division by zero. Otherwise the step rounds down so the row fits: 12
    // keys in 360 available pixels get at most 30 each, 26 of them box and 4 gap.
    int step = keys_.isEmpty()
                   ? 0
                   : std::min(size.width() + kGap, available / static_cast<int>(keys_.size()));
    int keyWidth = std::max(step - kGap, 1);
    QFont digitFont = DigitFont(font());
    QFont letterFont = LetterFont(font());
    QFont usedFont = letterFont;
    usedFont.setBold(true);
    QFontMetrics digitMetrics(digitFont);
    QFontMetrics letterMetrics(letterFont);
    int x = 0;
    for (const KeypadKey& key : keys_) {
        // The half-pixel offset centres the one-pixel outline on whole pixels, which keeps it
        // sharp under antialiasing.
        QRectF cell(x + 0.5, 0.5, keyWidth, size.height());
        QColor ink = pal.color(QPalette::Text);
        if (key.kept) ink.setAlphaF(0.55);
        painter.setPen(QPen(pal.color(QPalette::Mid), 1));
        painter.setBrush(pal.color(QPalette::Base));
        painter.drawRoundedRect(cell, 4, 4);

        QRectF digitLine(cell.left(), cell.top() + kPad, cell.width(), digitMetrics.height());
        painter.setFont(digitFont);
        painter.setPen(ink);
        painter.drawText(digitLine, Qt::AlignCenter, QString(key.digit));

        // The key's letters, the one used on a highlight.
        QRectF letterLine(cell.left(), digitLine.bottom() + kPad, cell.width(),
                          letterMetrics.height());
        // The letters are measured first so the group can be centred. Each must use the same font
        // here as in the drawing loop, or the group would sit off centre.
        int lettersWidth = 0;
        for (QChar letter : key.letters) {
            lettersWidth +=
                QFontMetrics(letter == key.used ? usedFont : letterFont).horizontalAdvance(letter);
        }
        qreal lx = letterLine.center().x() - lettersWidth / 2.0;
        for (QChar letter : key.letters) {
            // Both sides are upper case, as KeysOf and KeyLetters make them. A key typed as a
            // digit has a null used letter, which matches nothing.
            bool used = letter == key.used;
            QFontMetrics metrics(used ? usedFont : letterFont);
            QRectF box(lx, letterLine.top(), metrics.horizontalAdvance(letter),
                       letterLine.height());
            if (used) {
                painter.fillRect(box.adjusted(-1, 0, 1, 0), pal.color(QPalette::Highlight));
                painter.setPen(pal.color(QPalette::HighlightedText));
            } else {
                painter.setPen(ink);
            }
            painter.setFont(used ? usedFont : letterFont);
            painter.drawText(box, Qt::AlignCenter, QString(letter));
            // Advances by the letter's own width; the highlight's extra pixel on each side does
            // not move the next letter.
            lx += box.width();
        }
        x += step;
    }
}

}  // namespace phonewords::app
