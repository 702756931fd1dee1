#pragma once

// Draws one search result in two lines: the phoneword large as it is
// copied, its kept digits in a quieter colour and its words bold; below it
// why it ranks where it does, and on the right the digits its words cover.
// The current item of a focused list carries a focus mark.

#include <QStyledItemDelegate>

namespace phonewords::app {

class SpellResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font of the phoneword line, from the view's font.
    static QFont PhonewordFont(const QFont& base);
};

}  // namespace phonewords::app
