#include "phonewords-app/NumberList.h"

#include <algorithm>
#include <cctype>

#include "phonewords-app/CsvText.h"
#include "phonewords/PhoneInput.h"
#include "util/Status.h"

using util::Status;

namespace phonewords::app {
namespace {

// Digits a number a column guess counts has at least: fewer is an ID or a price.
constexpr std::size_t kGuessDigits = 7;

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string lower(s);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::size_t Digits(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Whether a header names the numbers' column, word by word, so that
// "Hotel" or "Candidate" are not taken for "tel" or "DID".
bool NamesNumberColumn(std::string_view header) {
    const std::string lower = Lower(header);
    std::size_t at = 0;
    while (at < lower.size()) {
        const std::size_t end =
            std::find_if(lower.begin() + static_cast<std::ptrdiff_t>(at), lower.end(),
                         [](char c) { return c < 'a' || c > 'z'; }) -
            lower.begin();
        const std::string_view word = std::string_view(lower).substr(at, end - at);
        if (word.find("phone") != std::string_view::npos || word.starts_with("tel") ||
            word.starts_with("number") || word == "did" || word == "msisdn") {
            return true;
        }
        at = end + 1;
    }
    return false;
}

bool GuessCounts(std::string_view field) {
    field = Trim(field);
    return LooksLikePhoneNumber(field) && !LooksLikeDate(field) && Digits(field) >= kGuessDigits;
}

// The column most of whose fields are numbers, among `rows`; the first of
// equals. With no such field, the column with the most short numbers.
std::size_t GuessColumn(const std::vector<ListRow>& rows) {
    std::vector<std::size_t> strong;
    std::vector<std::size_t> weak;
    for (const ListRow& row : rows) {
        if (row.fields.size() > strong.size()) {
            strong.resize(row.fields.size());
            weak.resize(row.fields.size());
        }
        for (std::size_t c = 0; c < row.fields.size(); ++c) {
            std::string_view field = Trim(row.fields[c]);
            // A number written with its groups apart counts twice: an ID or
            // an account number is written as one run of digits.
            if (GuessCounts(field)) strong[c] += Digits(field) < field.size() ? 2 : 1;
            if (LooksLikePhoneNumber(field) && !LooksLikeDate(field)) ++weak[c];
        }
    }
    auto most = [](const std::vector<std::size_t>& counts) {
        return static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) -
                                        counts.begin());
    };
    if (strong.empty()) return 0;
    std::size_t best = most(strong);
    return strong[best] > 0 ? best : most(weak);
}

// The reason `field` gives no number, or empty when it is one.
std::string NotANumber(std::string_view field, const std::string& column) {
    if (field.empty()) return "no number in " + column;
    if (Digits(field) < 3) return "no phone number in " + column;
    phonewords::PhoneInput input;
    if (Status read = phonewords::ParsePhoneInput(field, input); !read.ok()) {
        return "not a phone number in " + column + ": " + read.message();
    }
    return {};
}

}  // namespace

bool LooksLikePhoneNumber(std::string_view field) {
    std::size_t digits = 0;
    for (char c : field) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (std::string_view(" +-./()").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return digits >= 3;
}

bool LooksLikeDate(std::string_view field) {
    // Three groups of digits split by one kind of separator, one of them a
    // year of four digits or all of them two digits at most besides a year.
    for (char separator : {'-', '/', '.'}) {
        std::vector<std::size_t> groups;
        std::size_t length = 0;
        bool ok = true;
        for (char c : field) {
            if (c >= '0' && c <= '9') {
                ++length;
            } else if (c == separator && length > 0) {
                groups.push_back(length);
                length = 0;
            } else {
                ok = false;
                break;
            }
        }
        if (!ok || length == 0) continue;
        groups.push_back(length);
        if (groups.size() != 3) continue;
        bool yearFirst = groups[0] == 4 && groups[1] <= 2 && groups[2] <= 2;
        bool yearLast = groups[0] <= 2 && groups[1] <= 2 && (groups[2] == 4 || groups[2] == 2);
        if (yearFirst || yearLast) return true;
    }
    return false;
}

void PickNumbers(NumberList& list, std::size_t column) {
    list.numberColumn = column;
    list.numbers.clear();
    list.numberRows.clear();
    const std::string name =
        column < list.columns.size() ? "'" + list.columns[column] + "'" : "the column";
    std::vector<SkippedRow> skipped;
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        const ListRow& row = list.rows[r];
        std::string_view field = column < row.fields.size() ? Trim(row.fields[column]) : "";
        std::string reason = NotANumber(field, name);
        if (reason.empty()) {
            list.numbers.emplace_back(field);
            list.numberRows.push_back(r);
        } else {
            skipped.push_back({row.line, std::move(reason)});
        }
    }
    list.skipped.clear();
    list.skipped.reserve(skipped.size() + list.unread.size());
    std::merge(skipped.begin(), skipped.end(), list.unread.begin(), list.unread.end(),
               std::back_inserter(list.skipped),
               [](const SkippedRow& a, const SkippedRow& b) { return a.line < b.line; });
    list.skippedRows = list.skipped.size();
}

NumberList ReadNumberList(std::string_view text, std::optional<std::size_t> column) {
    CsvTable table = ReadCsv(text);
    NumberList list;
    for (CsvProblem& problem : table.problems) {
        list.unread.push_back({problem.line, std::move(problem.reason)});
    }
    std::size_t width = 0;
    for (const CsvRecord& record : table.records) width = std::max(width, record.fields.size());

    // A first row with no number in it and a name for the column is a header;
    // so is one with no number where the rows below have them.
    std::optional<std::size_t> named;
    if (!table.records.empty()) {
        const std::vector<std::string>& first = table.records.front().fields;
        // A number written with letters (1-800-FLOWERS) is not a header's name either.
        bool numbers = std::any_of(first.begin(), first.end(), [](const std::string& f) {
            return LooksLikePhoneNumber(Trim(f)) || NotANumber(Trim(f), {}).empty();
        });
        if (!numbers) {
            for (std::size_t i = 0; i < first.size() && !named; ++i) {
                if (NamesNumberColumn(first[i])) named = i;
            }
            list.hasHeader = named.has_value() || table.records.size() > 1;
        }
    }
    if (list.hasHeader) {
        for (const std::string& name : table.records.front().fields) {
            list.columns.emplace_back(Trim(name));
        }
    }
    for (std::size_t r = list.hasHeader ? 1 : 0; r < table.records.size(); ++r) {
        list.rows.push_back({table.records[r].line, std::move(table.records[r].fields)});
    }
    for (std::size_t c = 0; c < width; ++c) {
        if (c >= list.columns.size())
            list.columns.push_back("Column " + std::to_string(c + 1));
        else if (list.columns[c].empty())
            list.columns[c] = "Column " + std::to_string(c + 1);
    }
    if (column) {
        PickNumbers(list, *column);
    } else if (named) {
        PickNumbers(list, *named);
    } else {
        list.columnGuessed = width > 1;
        PickNumbers(list, GuessColumn(list.rows));
    }
    return list;
}

}  // namespace phonewords::app
