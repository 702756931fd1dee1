/*
 * Writes a ranked list as CSV text, joining each ranked row to the input line it came from.
 * Columns are numbered as RankExportColumns names them, the list's own first and then those of
 * kRanking, and RankExportCsv uses the same numbering to pick each field.
 */
#include "phonewords-app/RankExport.h"

#include <iterator>

#include "phonewords-app/CsvText.h"
#include "phonewords-app/RankTableModel.h"

namespace phonewords::app {
namespace {

// The ranking's columns of an export, after the list's own.
constexpr int kRanking[] = {RankTableModel::kRank, RankTableModel::kPhoneword,
                            RankTableModel::kWords, RankTableModel::kCovered,
                            RankTableModel::kSpellings};

// The default case serves kSpellings. Rank 0 means unranked and is left blank. A failed row
// carries its error text in phoneword, so that is what its phoneword field shows.
std::string RankingField(const RankRow& row, int column) {
    switch (column) {
        case RankTableModel::kRank:
            return row.rank > 0 ? std::to_string(row.rank) : std::string();
        case RankTableModel::kPhoneword:
            return row.phoneword.toStdString();
        case RankTableModel::kWords:
            return row.words.toStdString();
        case RankTableModel::kCovered:
            return RankTableModel::CoveredText(row).toStdString();
        default:
            return row.failed ? std::string() : std::to_string(row.spellings);
    }
}

}  // namespace

QStringList RankExportColumns(const NumberList& list) {
    QStringList columns;
    for (const std::string& name : list.columns) columns << QString::fromStdString(name);
    for (int c : kRanking) columns << RankTableModel::ColumnName(c);
    return columns;
}

std::string RankExportCsv(const NumberList& list, const QList<RankRow>& rows,
                          const std::vector<int>& order, std::vector<int> columns) {
    const QStringList names = RankExportColumns(list);
    const int own = static_cast<int>(list.columns.size());
    // Filled in before the pruning below, so a choice made up of places out of range is not
    // widened to all columns.
    if (columns.empty()) {
        for (int c = 0; c < names.size(); ++c) columns.push_back(c);
    }
    std::erase_if(columns, [&](int c) { return c < 0 || c >= names.size(); });
    std::vector<std::string> fields;
    for (int c : columns) fields.push_back(names[c].toStdString());
    std::string text = SafeCsvLine(fields);
    for (int r : order) {
        const RankRow& row = rows[r];
        const std::vector<std::string>* input = nullptr;
        // source is a place in numberRows, which gives the place in list.rows: with numberRows {1,
        // 2, 5}, source 2 takes the fields of list.rows[5].
        if (row.source >= 0 && static_cast<std::size_t>(row.source) < list.numberRows.size()) {
            input = &list.rows[list.numberRows[static_cast<std::size_t>(row.source)]].fields;
        }
        fields.clear();
        for (int c : columns) {
            if (c >= own) {
                // With 3 columns of the list's own, place 4 is kRanking[1], the phoneword.
                fields.push_back(RankingField(row, kRanking[c - own]));
            } else if (input != nullptr && static_cast<std::size_t>(c) < input->size()) {
                fields.push_back((*input)[static_cast<std::size_t>(c)]);
            } else {
                // A blank for a short or unknown input line keeps the later columns in place.
                fields.emplace_back();
            }
        }
        text += SafeCsvLine(fields);
    }
    return text;
}

}  // namespace phonewords::app
