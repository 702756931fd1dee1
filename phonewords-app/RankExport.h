#pragma once

// A ranked list as CSV: the list's own columns, in its order, then the
// ranking's (rank, best phoneword, words, spelled, spellings), any of them
// chosen, every field written so that a spreadsheet shows it as text.

#include <QList>
#include <QStringList>
#include <string>
#include <vector>

#include "phonewords-app/NumberList.h"
#include "phonewords-app/RankRow.h"

namespace phonewords::app {

// The columns an export can write, named: `list`'s own, then the ranking's.
QStringList RankExportColumns(const NumberList& list);

// The CSV text of the ranked `rows` of `list`, one line for each of `order`
// (places in `rows`), with a header; the columns at `columns` of
// RankExportColumns, all of them when it is empty.
std::string RankExportCsv(const NumberList& list, const QList<RankRow>& rows,
                          const std::vector<int>& order, std::vector<int> columns);

}  // namespace phonewords::app
