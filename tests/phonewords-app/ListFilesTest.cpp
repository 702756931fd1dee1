// Lists of numbers as files hold them: CSV fields, quoting and line ends,
// which column holds the numbers, and CSV written back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonewords-app/CsvText.h"
#include "phonewords-app/NumberList.h"

namespace {

using phonewords_app::CsvField;
using phonewords_app::CsvLine;
using phonewords_app::LooksLikePhoneNumber;
using phonewords_app::ParseCsv;
using phonewords_app::ReadNumberList;
using Rows = std::vector<std::vector<std::string>>;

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
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCsv(c.text), c.rows) << c.text;
}

TEST(CsvText, WritesWhatItReadsBack) {
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    std::vector<std::string> fields = {"1",    "+1 800-FLOWERS", "GOT (9), JUNK (7)",
                                       "a\"b", "x\ny",           ""};
    std::string line = CsvLine(fields);
    EXPECT_TRUE(line.ends_with("\r\n"));
    EXPECT_EQ(ParseCsv(line), Rows{fields});
}

TEST(NumberList, TellsNumbersFromOtherFields) {
    for (const char* yes : {"1-800-356-9377", "+44 20 7946 0958", "(555) 123.4567", "911"}) {
        EXPECT_TRUE(LooksLikePhoneNumber(yes)) << yes;
    }
    for (const char* no : {"", "12", "Phone", "1-800-FLOWERS", "$12.50", "2026-12-22T10:00"}) {
        EXPECT_FALSE(LooksLikePhoneNumber(no)) << no;
    }
}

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
        phonewords_app::NumberList list = ReadNumberList(c.text);
        EXPECT_EQ(list.numbers, c.numbers) << c.what;
        EXPECT_EQ(list.skippedRows, c.skipped) << c.what;
    }
}

}  // namespace
