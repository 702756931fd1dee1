#include "phonewords-app/CsvText.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace phonewords::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Lines looked at to tell the separator.
constexpr std::size_t kSniffLines = 50;

bool Blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The length of the line that begins at `at`, its line end included: LF,
// CR LF or CR alone.
std::size_t LineLength(std::string_view text, std::size_t at) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) return text.size() - at;
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    return end + 1 - at;
}

int SpaceBesidesTab(unsigned char c) { return c == ' ' ? 1 : 0; }
int SpaceOrTab(unsigned char c) { return c == ' ' || c == '\t' ? 1 : 0; }

// One libcsv parser over a run of lines, collecting the fields of the record
// being read and the records it ends.
class Parser {
  public:
    Parser(char separator, bool strict) {
        unsigned char options = CSV_STRICT_FINI | CSV_APPEND_NULL;
        if (strict) options |= CSV_STRICT;
        csv_init(&parser_, options);
        csv_set_delim(&parser_, static_cast<unsigned char>(separator));
        csv_set_space_func(&parser_, separator == '\t' ? SpaceBesidesTab : SpaceOrTab);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Feeds one line; false when it breaks the rules.
    bool feed(std::string_view line) {
        return csv_parse(&parser_, line.data(), line.size(), &Parser::Field, &Parser::Row, this) ==
               line.size();
    }
    // Ends the text; false when a quoted field is still open.
    bool finish() { return csv_fini(&parser_, &Parser::Field, &Parser::Row, this) == 0; }

    // The fields of records ended since the last call.
    std::vector<std::vector<std::string>> takeEnded() { return std::exchange(ended_, {}); }

  private:
    static void Field(void* text, std::size_t size, void* self) {
        static_cast<Parser*>(self)->fields_.emplace_back(static_cast<const char*>(text), size);
    }
    static void Row(int, void* self) {
        auto* parser = static_cast<Parser*>(self);
        parser->ended_.push_back(std::exchange(parser->fields_, {}));
    }

    csv_parser parser_{};
    std::vector<std::string> fields_;
    std::vector<std::vector<std::string>> ended_;
};

// `line` alone read leniently: its fields, when it makes one whole record.
std::optional<std::vector<std::string>> ReadLeniently(std::string_view line, char separator) {
    Parser parser(separator, false);
    if (!parser.feed(line) || !parser.finish()) return std::nullopt;
    std::vector<std::vector<std::string>> records = parser.takeEnded();
    if (records.size() != 1) return std::nullopt;
    return std::move(records.front());
}

}  // namespace

char SniffSeparator(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    constexpr std::array<char, 3> kCandidates = {',', ';', '\t'};
    // For each candidate, how many lines hold it how many times.
    std::array<std::map<std::size_t, std::size_t>, kCandidates.size()> counts;
    std::size_t lines = 0;
    bool quoted = false;  // a quoted field runs on over line ends
    for (std::size_t at = 0; at < text.size() && lines < kSniffLines;) {
        std::size_t length = LineLength(text, at);
        std::string_view line = text.substr(at, length);
        at += length;
        if (Blank(line)) continue;
        ++lines;
        std::array<std::size_t, kCandidates.size()> found{};
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            for (std::size_t k = 0; k < kCandidates.size(); ++k) {
                if (c == kCandidates[k]) ++found[k];
            }
        }
        for (std::size_t k = 0; k < kCandidates.size(); ++k) {
            if (found[k] > 0) ++counts[k][found[k]];
        }
    }
    char best = ',';
    std::size_t bestLines = 0;
    for (std::size_t k = 0; k < kCandidates.size(); ++k) {
        for (const auto& [times, held] : counts[k]) {
            if (held > bestLines) {
                best = kCandidates[k];
                bestLines = held;
            }
        }
    }
    return best;
}

CsvTable ReadCsv(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    CsvTable table;
    table.separator = SniffSeparator(text);
    std::size_t fieldCount = 0;  // of the first record: a record over lines must match it

    std::size_t at = 0;
    std::size_t line = 1;
    while (at < text.size()) {
        // One record from `at`: its first line, then more while a quoted field is open.
        Parser parser(table.separator, true);
        const std::size_t startAt = at;
        const std::size_t startLine = line;
        std::size_t firstLength = LineLength(text, at);
        if (Blank(text.substr(at, firstLength))) {
            at += firstLength;
            ++line;
            continue;
        }
        bool ok = true;
        std::vector<std::vector<std::string>> ended;
        while (at < text.size() && ended.empty()) {
            std::size_t length = LineLength(text, at);
            ok = parser.feed(text.substr(at, length));
            at += length;
            ++line;
            if (!ok) break;
            ended = parser.takeEnded();
        }
        if (ok && ended.empty()) {
            ok = parser.finish();
            ended = parser.takeEnded();
        }
        const bool oneLine = line == startLine + 1;
        if (ok && !ended.empty() && !oneLine && fieldCount != 0 &&
            ended.front().size() != fieldCount) {
            ok = false;  // a stray quote took in the lines after it
        }
        if (!ok || ended.empty()) {
            std::optional<std::vector<std::string>> lenient;
            if (oneLine)
                lenient = ReadLeniently(text.substr(startAt, firstLength), table.separator);
            if (lenient) {
                ended = {std::move(*lenient)};
            } else {
                table.problems.push_back(
                    {startLine, oneLine
                                    ? "a quoted field is not closed on its line"
                                    : "a quote that is not closed takes in the lines after it"});
                at = startAt + firstLength;
                line = startLine + 1;
                continue;
            }
        }
        if (fieldCount == 0) fieldCount = ended.front().size();
        table.records.push_back({startLine, std::move(ended.front())});
    }
    return table;
}

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (CsvRecord& record : ReadCsv(text).records) rows.push_back(std::move(record.fields));
    return rows;
}

std::string CsvField(std::string_view field) {
    // Blanks at either end are quoted too: the reader trims them from bare
    // fields; and so is a byte order mark in front, which it drops.
    bool plain = field.empty() || (field.front() != ' ' && field.back() != ' ' &&
                                   !field.starts_with(kByteOrderMark));
    if (plain && field.find_first_of(",;\t\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvLine(const std::vector<std::string>& fields) {
    if (fields.size() == 1 && fields.front().empty()) return "\"\"\r\n";  // not a blank line
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    line += "\r\n";
    return line;
}

bool LooksLikeFormula(std::string_view field) {
    return !field.empty() &&
           std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

std::string SafeCsvField(std::string_view field) {
    if (!LooksLikeFormula(field)) return CsvField(field);
    std::string quoted = "\"'";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string SafeCsvLine(const std::vector<std::string>& fields) {
    if (fields.size() == 1 && fields.front().empty()) return "\"\"\r\n";
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += SafeCsvField(fields[i]);
    }
    line += "\r\n";
    return line;
}

}  // namespace phonewords::app
