#pragma once

// Comma-separated text as spreadsheets write and read it: fields separated by
// commas, a field quoted with " when it holds a comma, a quote or a line end,
// a quote inside a quoted field doubled.

#include <string>
#include <string_view>
#include <vector>

namespace phonewords_app {

// Splits `text` into rows of fields. Line ends are LF or CR LF; a line end
// inside a quoted field belongs to the field. Blank lines give no row.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

// `field` as one CSV field: unchanged, or quoted when it has to be.
std::string CsvField(std::string_view field);

// The fields joined into one CSV line, ended with CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace phonewords_app
