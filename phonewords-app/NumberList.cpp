#include "phonewords-app/NumberList.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "phonewords-app/CsvText.h"

namespace phonewords_app {
namespace {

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

// The column the header row names, when the first row is a header.
std::optional<std::size_t> HeaderColumn(const std::vector<std::string>& first) {
    if (std::any_of(first.begin(), first.end(),
                    [](const std::string& f) { return LooksLikePhoneNumber(Trim(f)); })) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (NamesNumberColumn(first[i])) return i;
    }
    return std::nullopt;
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

NumberList ReadNumberList(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
    std::vector<std::vector<std::string>> rows = ParseCsv(text);
    NumberList list;
    std::size_t first = 0;
    std::optional<std::size_t> column;
    if (!rows.empty()) {
        column = HeaderColumn(rows.front());
        if (column) first = 1;
    }
    for (std::size_t r = first; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        std::optional<std::string_view> number;
        if (column) {
            if (*column < row.size() && LooksLikePhoneNumber(Trim(row[*column]))) {
                number = Trim(row[*column]);
            }
        } else {
            for (const std::string& field : row) {
                if (LooksLikePhoneNumber(Trim(field))) {
                    number = Trim(field);
                    break;
                }
            }
        }
        if (number) {
            list.numbers.emplace_back(*number);
        } else if (!(row.size() == 1 && Trim(row.front()).empty())) {
            ++list.skippedRows;
        }
    }
    return list;
}

}  // namespace phonewords_app
