#pragma once

// The ranked numbers of a list, one row each, set when a ranking ends.

#include <QAbstractTableModel>
#include <QList>

#include "phonewords-app/RankRow.h"

namespace phonewords::app {

class RankTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { kRank, kNumber, kPhoneword, kWords, kCovered, kSpellings, kColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<RankRow> rows);
    const QList<RankRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "7 of 7"
    static QString CoveredText(const RankRow& row);
    // The header of `column`.
    static QString ColumnName(int column);

  private:
    QList<RankRow> rows_;
};

}  // namespace phonewords::app
