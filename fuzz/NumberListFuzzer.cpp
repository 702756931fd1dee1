// The list-file reader on any bytes: every row is accounted for (numbers and
// skipped add up to the rows read, each skipped row named by a line of the
// text, in order), every record the reader gives is written back by the CSV
// writer and read again unchanged, and no field the safe writer writes reads
// back as a formula.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzWorkDir.h"
#include "phonewords-app/CsvText.h"
#include "phonewords-app/NumberList.h"

namespace {

using fuzzing::Check;

std::size_t Lines(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    phonewords::app::NumberList list = phonewords::app::ReadNumberList(text);
    Check(list.numbers.size() == list.numberRows.size(), "a number without its row");
    Check(list.rows.size() + list.unread.size() == list.rowsRead(), "rows not accounted for");
    Check(list.skippedRows == list.skipped.size(), "skipped rows miscounted");
    const std::size_t lines = Lines(text);
    Check(std::is_sorted(list.skipped.begin(), list.skipped.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; }),
          "skipped rows out of order");
    for (const auto& skipped : list.skipped) {
        Check(skipped.line >= 1 && skipped.line <= lines, "a skipped row on no line");
        Check(!skipped.reason.empty(), "a skipped row with no reason");
    }
    Check(list.columns.empty() || list.numberColumn < list.columns.size(), "no such column");

    for (const phonewords::app::CsvRecord& record : phonewords::app::ReadCsv(text).records) {
        Check(record.line >= 1 && record.line <= lines, "a record on no line");
        std::vector<std::vector<std::string>> back =
            phonewords::app::ParseCsv(phonewords::app::CsvLine(record.fields));
        Check(back.size() == 1 && back.front() == record.fields, "a record written and read back");
        std::vector<std::vector<std::string>> safe =
            phonewords::app::ParseCsv(phonewords::app::SafeCsvLine(record.fields));
        Check(safe.size() == 1 && safe.front().size() == record.fields.size(),
              "a record written safe and read back");
        for (const std::string& field : safe.front()) {
            Check(!phonewords::app::LooksLikeFormula(field), "a safe field reads as a formula");
        }
    }
    return 0;
}
