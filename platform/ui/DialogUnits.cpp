/*
 * Turns a template's font and dialog units into pixels. DialogFontOf picks the font, BaseUnitsOf
 * measures it, and MapDialogRect scales rectangles by those units through MulDiv. The units must
 * come from the font the window really uses, or the controls will not fit their text.
 */
#include "platform/ui/DialogUnits.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <limits>

#include "platform/ui/WindowStyles.h"

namespace platform::ui {

// Adds half the divisor to the magnitude before dividing, and restores the sign last: 7 * 6 / 4
// gives (42 + 2) / 4 = 11, and -7 gives -11. A true result of -1 looks the same as a failure.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    std::int64_t magnitude = product < 0 ? -product : product;
    std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    std::int64_t result = negative ? -quotient : quotient;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) {
        return -1;
    }
    return static_cast<int>(result);
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // width / 26 is twice the average letter width, so adding 1 before halving rounds it: 390
    // gives 15, then 16 / 2 = 8.
    return {(width / 26 + 1) / 2, metrics.height()};
}

QFont DialogFontOf(const DialogTemplate& dialogTemplate) {
    QFont font;
    if (!(dialogTemplate.style & DS_SETFONT)) return font;
    font.setFamily(QString::fromLatin1(dialogTemplate.typeface.data(),
                                       static_cast<qsizetype>(dialogTemplate.typeface.size())));
    font.setStyleHint(QFont::SansSerif);
    if (!QFontInfo(font).exactMatch()) {
        font.setFamilies({QStringLiteral("Sans Serif")});
    }
    font.setPointSize(dialogTemplate.pointSize);
    // Weight 0 is "don't care"; 100..900 map onto the toolkit's scale.
    if (dialogTemplate.weight != 0) {
        font.setWeight(static_cast<QFont::Weight>(dialogTemplate.weight));
    }
    font.setItalic(dialogTemplate.italic != 0);
    return font;
}

// Each value is rounded on its own. With units.cx 7, x 10 becomes 18 and cx 50 becomes 88, a right
// edge of 106, while 60 units converted at once give 105.
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
    return QRect(MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4),
                 MulDiv(cy, units.cy, 8));
}

}  // namespace platform::ui
