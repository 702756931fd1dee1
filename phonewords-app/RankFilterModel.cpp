#include "phonewords-app/RankFilterModel.h"

#include "phonewords-app/RankTableModel.h"

namespace phonewords_app {

RankFilterModel::RankFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(RankTableModel::kSortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void RankFilterModel::setText(const QString& text) {
    text_ = text.trimmed();
    invalidateRowsFilter();
}

void RankFilterModel::setFullOnly(bool fullOnly) {
    fullOnly_ = fullOnly;
    invalidateRowsFilter();
}

bool RankFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    auto* table = qobject_cast<const RankTableModel*>(sourceModel());
    if (table == nullptr || sourceParent.isValid()) return true;
    const RankRow& row = table->rows()[sourceRow];
    if (fullOnly_ &&
        (row.failed || row.coveredDigits == 0 || row.coveredDigits < row.spelledDigits)) {
        return false;
    }
    if (text_.isEmpty()) return true;
    return row.number.contains(text_, Qt::CaseInsensitive) ||
           row.phoneword.contains(text_, Qt::CaseInsensitive) ||
           row.words.contains(text_, Qt::CaseInsensitive);
}

}  // namespace phonewords_app
