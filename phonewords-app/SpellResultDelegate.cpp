/*
 * Paints one search result from the SpellRow it gets through kRowRole. paint lets the style draw
 * the background, then draws the phoneword piece by piece, the detail line under it and, with
 * focus, a focus mark. sizeHint and paint derive their heights from the same two fonts and
 * kMargin, so a change to the layout has to be made in both.
 */
#include "phonewords-app/SpellResultDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "phonewords-app/SpellResultsModel.h"

namespace phonewords::app {
namespace {

constexpr int kMargin = 6;

QFont DetailFont(const QFont& base) {
    QFont font = base;
    // A font set in pixels reports a point size of -1 and is left at its own size.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 0.9);
    return font;
}

}  // namespace

QFont SpellResultDelegate::PhonewordFont(const QFont& base) {
    QFont font = base;
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 1.6);
    } else {
        // The same factor of 1.6 in whole numbers. Multiplying first keeps the precision: 15
        // pixels give 120 / 5 = 24, while 8 / 5 alone would be 1.
        font.setPixelSize(font.pixelSize() * 8 / 5);
    }
    return font;
}

QSize SpellResultDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    Q_UNUSED(index);
    // The size depends on the font and not on the index, which SpellTab relies on when it sets
    // uniform item sizes. The three margins in the height lie above, between and below the two
    // lines.
    QFontMetrics big(PhonewordFont(option.font));
    QFontMetrics small(DetailFont(option.font));
    return {big.horizontalAdvance("+1 800-FLOWERS-00") + 2 * kMargin,
            big.height() + small.height() + 3 * kMargin};
}

void SpellResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The text is drawn below in pieces, so the style gets none to draw.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const auto row = index.data(SpellResultsModel::kRowRole).value<SpellRow>();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    QColor ink = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // Taken from the ink colour, so the quiet parts also suit a selected or disabled item.
    QColor quiet = ink;
    quiet.setAlphaF(0.6);

    painter->save();
    QRect area = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    // The phoneword as it is copied: kept digits and separators quiet,
    // words bold.
    QFont big = PhonewordFont(option.font);
    QFont bold = big;
    bold.setBold(true);
    QFontMetrics bigMetrics(big);
    int x = area.left();
    // Regular and bold pieces share one baseline, taken from the regular font, so they line up.
    int baseline = area.top() + bigMetrics.ascent();
    for (const Piece& piece : SplitPhoneword(row.text, row.keptDigits)) {
        painter->setFont(piece.kind == PieceKind::Word ? bold : big);
        painter->setPen(piece.kind == PieceKind::Kept || piece.kind == PieceKind::Separator ? quiet
                                                                                            : ink);
        painter->drawText(x, baseline, piece.text);
        // Measured with the font just used, since bold letters are usually wider than regular
        // ones.
        x += QFontMetrics(painter->font()).horizontalAdvance(piece.text);
    }

    // The words and the digits they cover.
    QFont detail = DetailFont(option.font);
    painter->setFont(detail);
    QFontMetrics detailMetrics(detail);
    QRect line(area.left(), area.top() + bigMetrics.height() + kMargin, area.width(),
               detailMetrics.height());
    QString cover = SpellResultsModel::CoverText(row);
    int coverWidth = detailMetrics.horizontalAdvance(cover);
    painter->setPen(quiet);
    painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter, cover);
    painter->setPen(ink);
    // The digits on the right get their full width and the words are cut to what remains: in a
    // line of 300 with digits 60 wide, the words get 300 - (60 + 12) = 228.
    QRect wordsLine = line.adjusted(0, 0, -(coverWidth + 2 * kMargin), 0);
    painter->drawText(wordsLine, Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(SpellResultsModel::WordsText(row), Qt::ElideRight,
                                               wordsLine.width()));
    // The focus mark on the current item while the list has the focus.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the QStyleOption part, which is all that a view item option and a focus
        // option have in common.
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect.adjusted(1, 1, -1, -1);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        // Styles that draw no mark of their own on a selected item still get a visible one.
        painter->setPen(QPen(ink, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // With a pen one pixel wide, drawRect paints one pixel more than the width, hence -2 here:
        // for an item 100 wide it covers pixels 1 to 98, the same as focus.rect.
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    }
    // The painter is shared with the other items, so pen, font and brush have to be put back.
    painter->restore();
}

}  // namespace phonewords::app
