// Entries no prompt would hand over: every byte that is not a key inside a
// number, zero bytes, CR, lone LF, 0x1A, bytes 0x80 to 0xFF, and an
// eleventh character. No crash, no hang, no match that the staged text does
// not spell, and an overlong entry touches nothing.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/AddWordCommand.h"
#include "commands/DecodeCommand.h"
#include "commands/EncodeCommand.h"
#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

using platform::CString;

using commands::AddWordEntry;
using commands::AddWordResult;
using commands::DecodeCleanUp;
using commands::DecodeEntry;
using commands::DecodeResult;
using commands::EncodeEntry;
using commands::EncodeResult;

namespace {

using reliability_test::ReadDictionaries;
using support_test::RunCli;
using namespace std::string_literals;
using reliability_test::WorkFilesIn;
using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

const std::string kRule = "---------------------------------------------------";

class BadEntryTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        // Words each number below would spell if an odd byte were skipped,
        // taken for a key or cut off.
        WriteFile("dict1.dat", "a\nb\nc");
        WriteFile("dict2.dat", "at\nbt\nau");
        WriteFile("dict3.dat", "bat\ncat");
        WriteFile("dict4.dat", "batt\nbatu");
    }
};

TEST_F(BadEntryTest, EveryByteThatIsNotAKeyInsideANumber) {
    // "2", the byte, "8": the staged number keeps the byte, except that a
    // read stops after LF; no combination exists, so nothing matches.
    for (int b = 1; b < 256; ++b) {
        if (b >= '2' && b <= '9') continue;
        std::string number = std::string("2") + static_cast<char>(b) + "8";
        std::string staged = b == '\n' ? "2\r\n" : number;  // the header is written in text mode
        support_test::CliRun run = RunCli(dir(), {"decode", "--raw", "--", number});
        ASSERT_EQ(run.status, 0) << "byte " << b << ": " << run.err;
        ASSERT_EQ(run.out, "Matche(s) for " + staged + "...\r\n" + kRule + "\r\nNo Matches Found")
            << "byte " << b;
    }
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

TEST_F(BadEntryTest, ZeroBytesEndTheStagedNumber) {
    // Only the window can hand over a zero byte; the staged text ends there.
    struct Case {
        std::string entry;
        std::string status;  // the status text, or the failure
    };
    const Case cases[] = {
        {"2\0"
         "28"s,
         "Matche(s) for 2...\r\n" + kRule + "\r\na\r\nb\r\nc\r\n"},
        {"22\0"
         "8"s,
         "Matche(s) for 22...\r\n" + kRule + "\r\nNo Matches Found"},
        {"\0"
         "228"s,
         "Missing Dictionary Files"},
        {std::string(10, '\0'), "Missing Dictionary Files"},
    };
    for (const Case& c : cases) {
        DecodeResult result = DecodeEntry(CString(c.entry.data(), c.entry.size()));
        EXPECT_EQ(result.status.ok() ? result.text.str() : result.status.message(), c.status);
        DecodeCleanUp(result.status);
        EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
    }
}

// A word with a control character, CR among them, is refused by the add
// command: CharacterSetTest.ControlCharactersInAWordToAdd.
TEST_F(BadEntryTest, AwkwardBytesInWordsToEncodeAndAdd) {
    struct Case {
        std::vector<std::string> args;
        std::string out;          // --raw
        std::string file, after;  // a dictionary and its bytes after the command
    };
    const Case cases[] = {
        {{"encode", "--raw", "ab\rcd"}, "ab\rcd = 2223", "dict4.dat", "batt\nbatu"},
        {{"encode", "--raw", "ab\ncd"},
         "ab\ncd = 22",
         "dict4.dat",
         "batt\nbatu"},  // read stops after LF
        {{"encode", "--raw",
          "ab\x1A"
          "cd"},
         "ab\x1A"
         "cd = 22",
         "dict4.dat",
         "batt\nbatu"},  // text ends
        {{"encode", "--raw", "\xC3\xA9t\xFF\x80z"},
         "\xC3\xA9t\xFF\x80z = 89",
         "dict4.dat",
         "batt\nbatu"},
        {{"add", "--raw", "\xC3\xA9t"},
         "The Word '\xC3\xA9t' Was Successfully Added",
         "dict3.dat",
         "bat\ncat\n\xC3\xA9t"},
        {{"add", "--raw", "Cat"},
         "The Word 'cat' Was Successfully Added",
         "dict3.dat",
         "bat\ncat\n\xC3\xA9t\ncat"},  // typed letters become lower case
    };
    for (const Case& c : cases) {
        support_test::CliRun run = RunCli(dir(), c.args);
        EXPECT_EQ(run.status, 0) << c.args[2] << ": " << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(ReadFile(c.file), c.after) << c.args[2];
    }
    // The odd words are kept but spell no number.
    support_test::CliRun run = RunCli(dir(), {"decode", "--raw", "228"});
    EXPECT_EQ(run.out, "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\ncat\r\n");
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

TEST_F(BadEntryTest, TheEleventhCharacter) {
    // The terminal refuses it and touches nothing.
    auto dictionaries = ReadDictionaries(dir());
    const std::vector<std::vector<std::string>> refused = {
        {"decode", "22222222222"},
        {"encode", "abcdefghijk"},
        {"add", "abcdefghijk"},
        {"add", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // six two-byte letters
    };
    for (const auto& args : refused) {
        support_test::CliRun run = RunCli(dir(), args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_EQ(run.out, "") << args[1];
        EXPECT_NE(run.err.find("at most 10 fit"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadDictionaries(dir()), dictionaries);
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
    EXPECT_FALSE(Exists("Dict11.dat"));
    EXPECT_FALSE(Exists("Dict12.dat"));

    // Handed to the commands (as a paste the window did not cut might be),
    // the staging keeps ten characters and the add-word command finds no
    // dictionary for eleven.
    WriteFile("dict10.dat", "aaaaaaaaaa");
    DecodeResult decode = DecodeEntry(CString("22222222222"));
    ASSERT_TRUE(decode.status.ok()) << decode.status.message();
    EXPECT_EQ(decode.text.str(), "Matche(s) for 2222222222...\r\n" + kRule + "\r\naaaaaaaaaa\r\n");
    EncodeResult encode = EncodeEntry(CString("abcdefghijk"));
    EXPECT_EQ(encode.text.str(), "abcdefghijk = 2223334445");
    AddWordResult add = AddWordEntry(CString("abcdefghijk"));
    EXPECT_EQ(add.status.message(), "Missing Dictionary Files");
    EXPECT_FALSE(Exists("Dict11.dat"));
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

}  // namespace
