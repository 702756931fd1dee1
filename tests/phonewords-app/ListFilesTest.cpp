// Lists of numbers as files hold them: CSV fields, quoting, separators and
// line ends, which column holds the numbers, every row accounted for, and
// CSV written back safe for spreadsheets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonewords-app/CsvText.h"
#include "phonewords-app/NumberList.h"

namespace {

using phonewords::app::CsvField;
using phonewords::app::CsvLine;
using phonewords::app::LooksLikeDate;
using phonewords::app::LooksLikeFormula;
using phonewords::app::LooksLikePhoneNumber;
using phonewords::app::ParseCsv;
using phonewords::app::ReadCsv;
using phonewords::app::ReadNumberList;
using phonewords::app::SafeCsvField;
using phonewords::app::SafeCsvLine;
using Rows = std::vector<std::vector<std::string>>;

// Each case states one reading rule. The separator is worked out from the text: in
// "a;b;c\n1;2,5;3" the semicolon wins, so "2,5" stays one field. Blank lines give no record, but a
// line holding just "" gives a record with one empty field. Spaces around an unquoted field go,
// and a quote in the middle of a field, as in 12" pizza, is plain text.
TEST(CsvText, ParsesFieldsQuotesAndLineEnds) {
    struct Case {
        std::string text;
        Rows rows;
    } cases[] = {
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\"x, y\",z\n", {{"x, y", "z"}}},
        {"\"say \"\"hi\"\"\",2\n", {{"say \"hi\"", "2"}}},
        {"\"two\nlines\",3\n", {{"two\nlines", "3"}}},
        {"a,,\n", {{"a", "", ""}}},
        {"\n\na\n\n", {{"a"}}},
        {"\"\"\n", {{""}}},
        {"", {}},
        {"a;b;c\n1;2,5;3\n", {{"a", "b", "c"}, {"1", "2,5", "3"}}},
        {"a\tb\n\"x\ty\"\t z \n", {{"a", "b"}, {"x\ty", "z"}}},
        {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBFName,Phone\r\n", {{"Name", "Phone"}}},
        {"\"tab\n\t in a quoted line\",x\n", {{"tab\n\t in a quoted line", "x"}}},
        {"Robert \"Bob,212-555-0100\n12\" pizza,2\n",
         {{"Robert \"Bob", "212-555-0100"}, {"12\" pizza", "2"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCsv(c.text), c.rows) << c.text;
}

// The writer adds quotes where the reader needs them and doubles a quote inside a field, so
// "plain" goes out bare.
TEST(CsvText, WritesWhatItReadsBack) {
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    // The sample mixes a plain field with a comma, a quote, a line break and an empty last field.
    // The break must stay inside quotes, or the reader would see two records, and the empty end
    // must survive, or six fields would come back as five.
    std::vector<std::string> fields = {"1",    "+1 800-FLOWERS", "GOT (9), JUNK (7)",
                                       "a\"b", "x\ny",           ""};
    std::string line = CsvLine(fields);
    EXPECT_TRUE(line.ends_with("\r\n"));
    EXPECT_EQ(ParseCsv(line), Rows{fields});
}

// Three digits are enough ("911") and two are not ("12"). Digits alone don't decide it: "$12.50"
// and the timestamp hold plenty, but also characters that no number has. 1-800-FLOWERS fails this
// check, yet ReadNumberList takes lettered numbers from a column, as a later test shows.
TEST(NumberList, TellsNumbersFromOtherFields) {
    for (const char* yes : {"1-800-356-9377", "+44 20 7946 0958", "(555) 123.4567", "911"}) {
        EXPECT_TRUE(LooksLikePhoneNumber(yes)) << yes;
    }
    for (const char* no : {"", "12", "Phone", "1-800-FLOWERS", "$12.50", "2026-12-22T10:00"}) {
        EXPECT_FALSE(LooksLikePhoneNumber(no)) << no;
    }
}

// A row counts as skipped when its number column holds no number; blank lines and the header row
// count as nothing. In the "id,number" case 1002 has four digits and could pass for a number, but
// a named column is binding, so that row is skipped instead of falling back to the id.
TEST(NumberList, ReadsTheNumbersOfEachKindOfFile) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> numbers;
        std::size_t skipped;
    } cases[] = {
        {"one a line", "1-800-356-9377\n  555 0100  \n\n", {"1-800-356-9377", "555 0100"}, 0},
        {"CRLF and a byte order mark",
         "\xEF\xBB\xBF+1 212 555 0100\r\n212-555-0101\r\n",
         {"+1 212 555 0100", "212-555-0101"},
         0},
        {"a carrier's CSV with a header naming the column",
         "Rate center,Price,Phone Number\nNew York,12.50,212-555-0100\nAlbany,9,518-555-0199\n",
         {"212-555-0100", "518-555-0199"},
         0},
        {"the named column only, even when another looks like a number",
         "id,number\n1001,800 356 9377\n1002,\n",
         {"800 356 9377"},
         1},
        {"header names taken word by word: not Hotel for tel, nor Candidate for DID",
         "Hotel,Candidate,DID\nGrand,Ann,+1 212 555 0100\n",
         {"+1 212 555 0100"},
         0},
        {"a header word holding phone, or one word for phone number",
         "Name,PhoneNumber\nGrand,212-555-0100\n",
         {"212-555-0100"},
         0},
        {"no header: the first field that is a number",
         "note,212 555 0100\nx,y\n",
         {"212 555 0100"},
         1},
    };
    for (const Case& c : cases) {
        phonewords::app::NumberList list = ReadNumberList(c.text);
        EXPECT_EQ(list.numbers, c.numbers) << c.what;
        EXPECT_EQ(list.skippedRows, c.skipped) << c.what;
    }
}

// Each field here would change if written bare: a leading byte order mark is dropped, outer spaces
// are trimmed, a lone empty field becomes a blank line, and a semicolon or tab could be taken for
// the separator.
TEST(CsvText, QuotesWhatTheReaderWouldTrimOrDrop) {
    // The literal is split after \xBF because a hex escape runs on through every hex digit, and
    // the f of "first" is one.
    const std::vector<std::vector<std::string>> records = {{"\xEF\xBB\xBF"
                                                            "first",
                                                            " padded ", "x"},
                                                           {""},
                                                           {"a;b", "c\td"}};
    std::string text;
    // The records are joined into one text so that the byte order mark stands at its very start,
    // where the reader drops one.
    for (const auto& record : records) text += CsvLine(record);
    EXPECT_EQ(ParseCsv(text), records) << text;
}

TEST(CsvText, AStrayQuoteCostsOnlyItsOwnLine) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> lines;     // of the records read
        std::vector<std::size_t> problems;  // lines not read
    } cases[] = {
        {"never closed, then plain rows", "a,1\n\"b,2\nc,3\nd,4\n", {1, 3, 4}, {2}},
        {"closed on a later line into a broken record",
         "a,1\n\"b,2\nc,\"3\"\nd,4\n",
         {1, 3, 4},
         {2}},
        {"closed on a later line with the wrong field count",
         "a,1,x\n\"b,2\nc\",3\nd,4,y\n",
         {1, 3, 4},
         {2}},
        {"a field over two lines is one record", "a,1\n\"two\nlines\",2\nc,3\n", {1, 2, 4}, {}},
        {"text after a closing quote, read as written",
         "a,1\n\"12\" pizza,2\nc,3\n",
         {1, 2, 3},
         {}},
        {"CR-only line ends count lines", "a,1\r\"b,2\rc,3\r", {1, 3}, {2}},
    };
    for (const Case& c : cases) {
        phonewords::app::CsvTable table = ReadCsv(c.text);
        std::vector<std::size_t> lines, problems;
        for (const auto& record : table.records) lines.push_back(record.line);
        for (const auto& problem : table.problems) problems.push_back(problem.line);
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(problems, c.problems) << c.what;
    }
}

// A field starting with =, @, +, - or a tab gets a leading apostrophe and quotes. The first
// character decides, so "a=b" and "1-800-FLOWERS" go out untouched, while a phone number with a
// plus is marked like the rest.
TEST(CsvText, WritesFieldsASpreadsheetCannotRun) {
    struct Case {
        std::string field;
        std::string written;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"-2+3,cmd", "\"'-2+3,cmd\""},
        {"+1 800-FLOWERS", "\"'+1 800-FLOWERS\""},
        {"+1 800 356 9377", "\"'+1 800 356 9377\""},
        {"\tcmd", "\"'\tcmd\""},
        {"1-800-FLOWERS", "1-800-FLOWERS"},
        {"a=b", "a=b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeCsvField(c.field), c.written) << c.field;
        std::vector<std::vector<std::string>> back = ParseCsv(SafeCsvLine({c.field, "x"}));
        // Stops here if the row was not read as one record, since the checks below index into it.
        ASSERT_EQ(back.size(), 1u) << c.field;
        EXPECT_FALSE(LooksLikeFormula(back[0][0])) << c.field;
        // The mark goes in front and changes nothing after it: "-2+3,cmd" comes back as
        // "'-2+3,cmd".
        EXPECT_TRUE(back[0][0].ends_with(c.field)) << c.field;
    }
}

// A date has three groups sized like day, month and year, with the year first or last and in two
// or four digits. "12-22" has too few groups, 1-800-356-9377 has too many, and 212.555.0100 has
// three of the wrong size.
TEST(NumberList, TellsDatesFromNumbers) {
    for (const char* yes : {"2026-12-22", "22/12/2026", "12.22.26", "1/2/2026"}) {
        EXPECT_TRUE(LooksLikeDate(yes)) << yes;
    }
    for (const char* no : {"555-0100", "1-800-356-9377", "212.555.0100", "2026", "12-22"}) {
        EXPECT_FALSE(LooksLikeDate(no)) << no;
    }
}

// The files people export, each with the fault it used to hide: every row is
// a number or a skipped line, and the numbers come from the right column.
TEST(NumberList, AccountsForEveryRowOfTheFilesPeopleExport) {
    std::string strayQuotes = "Name,Phone,Note\n";
    for (int i = 0; i < 1000; ++i) {
        std::string name = i == 100   ? "Robert \"Bob"
                           : i == 200 ? "\"Ann"
                                      : "Name" + std::to_string(i);
        std::string note = i == 300 ? "12\" pizza" : "ok";
        strayQuotes += name + ",212-555-" + std::to_string(1000 + i) + "," + note + "\n";
    }
    std::string crOnly;
    for (int i = 0; i < 50; ++i)
        crOnly += "Shop " + std::to_string(i) + ",+1 212 555 " + std::to_string(1000 + i) + "\r";
    // The rows count includes the skipped ones but not the header. Without a header the column is
    // named by its place from 1, as in "Column 3". A guess passes over dates, short IDs and even
    // ten bare digits when a later column holds numbers written as phone numbers. A header that
    // names no number column still lends its name ("Contact"), but the choice counts as guessed.
    struct Case {
        const char* what;
        std::string text;
        std::size_t rows, numbers;
        std::string column;
        bool guessed;
        std::vector<std::size_t> skippedLines;
    } cases[] = {
        {"1,000 rows with stray quotes", strayQuotes, 1000, 999, "Phone", false, {202}},
        {"CR-only line ends, no header", crOnly, 50, 50, "Column 2", true, {}},
        {"a byte order mark before the header",
         "\xEF\xBB\xBFPhone,Status\r\n212-555-0100,free\r\n212-555-0101,taken\r\n",
         2,
         2,
         "Phone",
         false,
         {}},
        {"semicolons and decimal commas",
         "Nummer;Preis;Telefon\n1;9,99;030 1234567\n2;12,50;030 7654321\n3;1,00;none\n",
         3,
         2,
         "Telefon",
         false,
         {4}},
        {"no header, a date and an ID before the numbers",
         "2026-12-01,1001,212-555-0100\n2026-12-02,1002,212 555 0101\n2026-12-03,1003,x\n",
         3,
         2,
         "Column 3",
         true,
         {3}},
        {"no header, an account number of ten digits before the numbers",
         "4155550100,Ann,(212) 555-0100\n4155550101,Bob,(212) 555-0101\n",
         2,
         2,
         "Column 3",
         true,
         {}},
        {"a header that names no column: the guess",
         "When,Id,Contact\n2026-12-01,1001,212-555-0100\n",
         1,
         1,
         "Contact",
         true,
         {}},
        {"numbers written with letters",
         "Phone\n1-800-FLOWERS\n1-800-GOT-JUNK\nN/A\n",
         3,
         2,
         "Phone",
         false,
         {4}},
    };
    for (const Case& c : cases) {
        phonewords::app::NumberList list = ReadNumberList(c.text);
        EXPECT_EQ(list.rowsRead(), c.rows) << c.what;
        EXPECT_EQ(list.numbers.size(), c.numbers) << c.what;
        // Guards the index into columns on the next line.
        ASSERT_LT(list.numberColumn, list.columns.size()) << c.what;
        EXPECT_EQ(list.columns[list.numberColumn], c.column) << c.what;
        EXPECT_EQ(list.columnGuessed, c.guessed) << c.what;
        std::vector<std::size_t> lines;
        for (const auto& skipped : list.skipped) {
            lines.push_back(skipped.line);
            EXPECT_FALSE(skipped.reason.empty()) << c.what;
        }
        EXPECT_EQ(lines, c.skippedLines) << c.what;
        // The list keeps a row that was read but holds no number, so that another column can be
        // picked later. Only lines the CSV reader gave up on are missing from rows.
        EXPECT_EQ(list.rows.size(), list.rowsRead() - list.unread.size()) << c.what;
    }
}

TEST(NumberList, PicksTheNumbersOfAnotherColumn) {
    phonewords::app::NumberList list =
        ReadNumberList("Phone,Fax\n212-555-0100,212-555-0199\n212-555-0101,\n\"x\n");
    ASSERT_EQ(list.numbers, (std::vector<std::string>{"212-555-0100", "212-555-0101"}));
    // Columns count from 0. Picking replaces the numbers and rebuilds the skipped lines in file
    // order, while the count of rows read stays at 3.
    phonewords::app::PickNumbers(list, 1);
    EXPECT_EQ(list.numbers, std::vector<std::string>{"212-555-0199"});
    ASSERT_EQ(list.skipped.size(), 2u);
    EXPECT_EQ(list.skipped[0].line, 3u);
    EXPECT_EQ(list.skipped[1].line, 4u) << "the line that was not read stays skipped";
    EXPECT_EQ(list.rowsRead(), 3u);
}

}  // namespace
