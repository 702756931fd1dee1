#pragma once

// The phone numbers of a list file: a plain text file with one number on each
// line, or a CSV file such as a carrier's list of available numbers, where
// the numbers are one column among others. Every row of the file is
// accounted for: it gives a number, or it is skipped with its line and the
// reason, so the rows read always add up to the numbers and the skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace phonewords::app {

struct ListRow {
    std::size_t line = 0;  // where the row begins in the file, from 1
    std::vector<std::string> fields;
};

struct SkippedRow {
    std::size_t line = 0;
    std::string reason;
};

struct NumberList {
    std::vector<std::string> columns;  // the header's names, or "Column 1", "Column 2", ...
    bool hasHeader = false;
    std::size_t numberColumn = 0;  // where the numbers are read from
    bool columnGuessed = false;    // no header names the column: it is the most number-like
    std::vector<ListRow> rows;     // every row read, the header left out, in the file's order

    std::vector<std::string> numbers;     // as written in the file, trimmed
    std::vector<std::size_t> numberRows;  // for each number, its row in `rows`
    std::vector<SkippedRow> unread;       // lines the CSV reader could not read
    std::vector<SkippedRow> skipped;      // rows without a number and lines not read, by line
    std::size_t skippedRows = 0;          // skipped.size()

    // The rows of the file the list was read from: numbers and skipped.
    std::size_t rowsRead() const { return numbers.size() + skipped.size(); }
};

// True when `field` is written the way phone numbers are: at least three
// digits, and otherwise only spaces and + - . / ( ).
bool LooksLikePhoneNumber(std::string_view field);

// True when `field` is a date as lists write them (2026-12-22, 22/12/2026,
// 12.22.26), which LooksLikePhoneNumber alone would take for a number.
bool LooksLikeDate(std::string_view field);

// Reads the list out of the file's text. The numbers come from `column` when
// it is given; otherwise from the first column whose header names it (a word
// that holds "phone" or begins with "tel" or "number", or the word "DID" or
// "MSISDN", in any case); otherwise from the column most of whose fields are
// written as phone numbers, dates and short IDs not counted. A number may be
// written with letters, as 1-800-FLOWERS, when it has three digits or more.
NumberList ReadNumberList(std::string_view text, std::optional<std::size_t> column = {});

// Picks the numbers of `list` again from another column of its rows.
void PickNumbers(NumberList& list, std::size_t column);

}  // namespace phonewords::app
