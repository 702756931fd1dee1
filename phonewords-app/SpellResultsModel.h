#pragma once

// The results of one search, best first, for a list view.

#include <QAbstractListModel>
#include <QList>

#include "phonewords-app/SpellRow.h"

namespace phonewords::app {

class SpellResultsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // The whole SpellRow of a result, for the delegate.
    static constexpr int kRowRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<SpellRow> rows);
    const QList<SpellRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Why the result ranks where it does, in words.
    static QString WordsText(const SpellRow& row);
    // The digits its words cover, e.g. "3569377".
    static QString CoverText(const SpellRow& row);

  private:
    QList<SpellRow> rows_;
};

}  // namespace phonewords::app
