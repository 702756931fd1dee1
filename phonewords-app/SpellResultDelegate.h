#pragma once

// Draws one search result in two lines: the phoneword large, its kept digits
// in a quieter colour and set apart from the words; below it the words with
// their commonness, and on the right the digits they cover.

#include <QStyledItemDelegate>

namespace phonewords_app {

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

}  // namespace phonewords_app
