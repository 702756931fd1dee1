/*
 * Serves the rows of a ranking to Qt's views as a table that cannot be edited. setRows() replaces
 * the whole list at once; after that the views pull cells through data() and titles through
 * headerData(), both of which choose by the Column enumeration. A new column therefore needs a
 * case in data() as well as in ColumnName().
 */
#include "phonewords-app/RankTableModel.h"

#include <QLocale>

namespace phonewords::app {

void RankTableModel::setRows(QList<RankRow> rows) {
    // The reset makes views and proxies drop their old indexes, so a row number kept from before
    // this call means nothing after it.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int RankTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children in a table, so any valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RankTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString RankTableModel::CoveredText(const RankRow& row) {
    if (row.failed) return {};
    return tr("%1 of %2").arg(row.coveredDigits).arg(row.spelledDigits);
}

QVariant RankTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const RankRow& row = rows_[index.row()];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
            case kRank:
                // A rank of 0 or less leaves the cell empty.
                return row.rank > 0 ? QVariant(row.rank) : QVariant();
            case kNumber:
                return row.number;
            case kPhoneword:
                return row.phoneword;
            case kWords:
                return row.words;
            case kCovered:
                return CoveredText(row);
            case kSpellings:
                // This is text with the locale's separators, 1234 becoming "1,234" in US English,
                // so an order by number has to come from rows() instead.
                return row.failed ? QVariant() : QVariant(QLocale().toString(row.spellings));
            default:
                return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        bool numeric =
            index.column() == kRank || index.column() == kCovered || index.column() == kSpellings;
        return QVariant::fromValue(Qt::Alignment(numeric ? Qt::AlignRight | Qt::AlignVCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter));
    }
    return {};
}

QVariant RankTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QString name = ColumnName(section);
    return name.isEmpty() ? QVariant() : QVariant(name);
}

QString RankTableModel::ColumnName(int column) {
    switch (column) {
        case kRank:
            return tr("Rank");
        case kNumber:
            return tr("Number");
        case kPhoneword:
            return tr("Best phoneword");
        case kWords:
            return tr("Words");
        case kCovered:
            return tr("Spelled");
        case kSpellings:
            return tr("Spellings");
        default:
            return {};
    }
}

}  // namespace phonewords::app
