/*
 * Tests the encode and add-word commands. Encode passes the entry through the scratch file
 * "temp.$$$" and turns the staged text into keypad digits, so its failures are those of the
 * staging. Add-word appends to the dictionary for the word's length, where the next decode finds
 * the word.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/AddWordCommand.h"
#include "commands/DecodeCommand.h"
#include "commands/EncodeCommand.h"
#include "tests/support/Faults.h"

using platform::CString;

using commands::AddWordEntry;
using commands::AddWordResult;
using commands::DecodeEntry;
using commands::DecodeResult;
using commands::EncodeEntry;
using commands::EncodeResult;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

class EncodeAddWordTest : public support_test::FaultyWorkDirTest {};

TEST_F(EncodeAddWordTest, EncodeShowsTheEntryAndItsDigits) {
    // Only lower-case letters give digits: in "HeLLo" just e and o count, giving 36, and "a1b c"
    // gives 222. The literals with 0x1A are split because the hex escape would otherwise take in
    // the c and d that follow.
    const std::pair<std::string, std::string> cases[] = {
        {"hello", "hello = 43556"},
        {"quiz", "quiz = 7849"},
        {"abcdefghij", "abcdefghij = 2223334445"},
        {"a1b c", "a1b c = 222"},
        {"", " = "},
        {"svqz", "svqz = 7879"},
        {"HeLLo", "HeLLo = 36"},
        {"ab\x1A"
         "cd",
         "ab\x1A"
         "cd = 22"},  // the staged text ends at 0x1A
    };
    for (const auto& [entry, text] : cases) {
        EncodeResult result = EncodeEntry(CString(entry));
        ASSERT_TRUE(result.status.ok()) << entry;
        EXPECT_EQ(result.text, CString(text)) << entry;
        EXPECT_FALSE(Exists("temp.$$$"));
    }
}

TEST_F(EncodeAddWordTest, EncodeFailuresComeFromTheStaging) {
    FailOpen("temp.$$$", false);
    EXPECT_EQ(EncodeEntry(CString("cat")).status.message(), "Error opening 'temp.$$$' for reading");
    // The refused read-back has left the scratch file in place. Both the fault and the file have
    // to go before a directory can take the name.
    support_test::fault::ClearFaults();
    ::unlink("temp.$$$");
    ASSERT_EQ(::mkdir("temp.$$$", 0755), 0);
    EXPECT_EQ(EncodeEntry(CString("cat")).status.message(), "Error opening 'temp.$$$' for writing");
}

TEST_F(EncodeAddWordTest, AddedWordIsFoundByTheNextDecode) {
    WriteFile("dict3.dat", "");
    AddWordResult added = AddWordEntry(CString("cat"));
    ASSERT_TRUE(added.status.ok());
    EXPECT_EQ(added.text, CString("The Word 'cat' Was Successfully Added"));
    EXPECT_EQ(ReadFile("dict3.dat"), "\ncat");
    DecodeResult decoded = DecodeEntry(CString("228"));
    ASSERT_TRUE(decoded.status.ok());
    EXPECT_NE(decoded.text.view().find("\r\ncat\r\n"), std::string_view::npos);
}

TEST_F(EncodeAddWordTest, AddWordFailures) {
    WriteFile("dict3.dat", "dog");
    struct Case {
        const char* name;
        std::string word;
        std::string message;
    };
    // The append is a line feed and "cat", 4 bytes, so it breaks off after 2. The two cases before
    // it fail without writing to this file and leave the budget whole.
    support_test::fault::SetWriteBudget("dict3.dat", 2);  // a full disk part-way through
    const Case cases[] = {
        {"empty word", "", "Missing Dictionary Files"},
        {"no such dictionary", "hello", "Missing Dictionary Files"},
        {"disk full", "cat", "Error writing 'Dict3.dat'"},
    };
    for (const Case& c : cases) {
        AddWordResult result = AddWordEntry(CString(c.word));
        EXPECT_EQ(result.status.message(), c.message) << c.name;
        EXPECT_TRUE(result.text.IsEmpty()) << c.name;
    }
    EXPECT_EQ(ReadFile("dict3.dat"), "dog");  // cut back, not half a word
    EXPECT_FALSE(Exists("Dict5.dat"));
    EXPECT_FALSE(Exists("dict5.dat"));
}

}  // namespace
