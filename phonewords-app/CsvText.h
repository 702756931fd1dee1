#pragma once

// Comma-separated text as spreadsheets and carriers' systems write it, read
// with libcsv: fields separated by commas, semicolons or tabs (whichever the
// text uses), quoted with " when they hold a separator, a quote or a line
// end, a quote inside a quoted field doubled; line ends LF, CR LF or CR; a
// UTF-8 byte order mark at the start. Every record keeps the line it begins
// on, and a record that cannot be read is named by its line, not lost with
// the rest of the text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace phonewords::app {

struct CsvRecord {
    std::size_t line = 0;  // the line it begins on, from 1
    std::vector<std::string> fields;
};

struct CsvProblem {
    std::size_t line = 0;
    std::string reason;
};

struct CsvTable {
    char separator = ',';
    std::vector<CsvRecord> records;    // in the text's order; blank lines give none
    std::vector<CsvProblem> problems;  // records that could not be read, in line order
};

// The separator the text uses: of comma, semicolon and tab, the one found
// the same number of times outside quotes on most of its first lines; a
// comma when none is.
char SniffSeparator(std::string_view text);

// Reads `text` record by record. Each record is read strictly first; one
// that breaks the rules on a single line (a stray quote inside a field, as in
// `12" pizza`) is read again leniently, the quote taken as written. A quoted
// field that is never closed, or that runs over several lines into a record
// that breaks the rules, is a problem at the line where it begins, and
// reading goes on at the next line, so one stray quote costs one record.
CsvTable ReadCsv(std::string_view text);

// The records' fields alone.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

// `field` as one CSV field: unchanged, or quoted when it has to be.
std::string CsvField(std::string_view field);

// The fields joined into one CSV line, ended with CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// Whether a spreadsheet would take `field` for a formula: it begins with
// =, +, -, @, a tab or a carriage return.
bool LooksLikeFormula(std::string_view field);

// `field` as one CSV field that a spreadsheet shows as text: one that would
// be taken for a formula gets an apostrophe in front, inside quotes, as the
// usual guidance on CSV injection says. A spreadsheet takes the apostrophe
// for its own mark of text, so "+1 800 356 9377" still reads as written
// after it, and so does every other field: nothing is dropped or changed.
std::string SafeCsvField(std::string_view field);

// The fields as SafeCsvField writes them, joined into one line ended with CR LF.
std::string SafeCsvLine(const std::vector<std::string>& fields);

}  // namespace phonewords::app
