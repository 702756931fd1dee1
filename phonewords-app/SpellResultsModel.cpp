/*
 * Offers the rows of the latest search to the list view. setRows replaces them all in one model
 * reset, and data gives the phoneword as plain text for display and copying, or the whole SpellRow
 * for the delegate.
 */
#include "phonewords-app/SpellResultsModel.h"

#include "phonewords-app/SpellExplain.h"

namespace phonewords::app {

void SpellResultsModel::setRows(QList<SpellRow> rows) {
    // The swap has to stay between the two reset calls, as indexes into the old rows become
    // invalid with it.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SpellResultsModel::rowCount(const QModelIndex& parent) const {
    // Rows of a flat list have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QString SpellResultsModel::WordsText(const SpellRow& row) { return WhyText(row); }

QString SpellResultsModel::CoverText(const SpellRow& row) { return row.coveredDigits; }

QVariant SpellResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const SpellRow& row = rows_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row.text;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return QString("%1: %2").arg(row.text, WordsText(row));
        case kRowRole:
            return QVariant::fromValue(row);
        default:
            return {};
    }
}

}  // namespace phonewords::app
