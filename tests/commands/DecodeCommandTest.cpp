/*
 * Runs the decode command against real dictionaries and work files in the current directory. A
 * decode stages the entry in "temp.$$$", writes the letter combinations to "combos.dat", matches
 * them with the dictionary for the number's length into "matches.dat", and returns that report as
 * status text. The tests check the text, its 500-byte limit, the full report passed to a sink, and
 * the work files that remain after a failure. Failures are forced by a directory standing at a
 * file's name or by injected faults, which have to be cleared before the next case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/DecodeCommand.h"
#include "tests/support/Faults.h"

using util::Status;
using util::StatusCode;

using platform::CString;

using commands::DecodeCleanUp;
using commands::DecodeEntry;
using commands::DecodeEntryFull;
using commands::DecodeResult;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

const std::string kRule = "---------------------------------------------------";

class DecodeCommandTest : public support_test::FaultyWorkDirTest {
  protected:
    void ExpectNoWorkFiles() {
        EXPECT_FALSE(Exists("temp.$$$"));
        EXPECT_FALSE(Exists("combos.dat"));
        EXPECT_FALSE(Exists("matches.dat"));
    }
};

// The last word is followed by CRLF, but "No Matches Found" has no line end. "2301" has four
// digits, so "dict4.dat" has to exist although it is empty; without it the decode would fail
// instead of reporting no matches.
TEST_F(DecodeCommandTest, StatusTextOfTheReport) {
    WriteFile("dict3.dat", "bat\ncat");
    WriteFile("dict4.dat", "");
    WriteFile("dict10.dat", "typewriter");
    const std::pair<std::string, std::string> cases[] = {
        {"228", "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n"},
        {"222", "Matche(s) for 222...\r\n" + kRule + "\r\nNo Matches Found"},
        {"2301", "Matche(s) for 2301...\r\n" + kRule + "\r\nNo Matches Found"},
        {"8973974837", "Matche(s) for 8973974837...\r\n" + kRule + "\r\ntypewriter\r\n"},
    };
    for (const auto& [number, text] : cases) {
        DecodeResult result = DecodeEntry(CString(number));
        ASSERT_TRUE(result.status.ok()) << number << ": " << result.status.message();
        EXPECT_EQ(result.text, CString(text)) << number;
        ExpectNoWorkFiles();
    }
}

// The report groups the copies of a word under its combination: "aaa" four times, then "aab". Of
// the 85 lines shown, 21 words fill 84 and the 22nd gets one.
TEST_F(DecodeCommandTest, StatusTextIsCutAfterFiveHundredBytes) {
    // A header of 75 bytes, then five-byte lines, each word four times.
    std::string words;
    for (char a = 'a'; a <= 'c'; ++a)
        for (char b = 'a'; b <= 'c'; ++b)
            for (char c = 'a'; c <= 'c'; ++c) words += std::string{a, b, c} + "\n";
    WriteFile("dict3.dat", words + words + words + words);
    DecodeResult result = DecodeEntry(CString("222"));
    ASSERT_TRUE(result.status.ok());
    ASSERT_EQ(result.text.GetLength(), 500);
    // 500 - 75 = 425 bytes: 85 whole lines, the last the 22nd word "cba".
    std::string full = "Matche(s) for 222...\r\n" + kRule + "\r\n";
    EXPECT_EQ(result.text.view().substr(0, full.size()), full);
    EXPECT_EQ(result.text.view().substr(495), "cba\r\n");
    ExpectNoWorkFiles();

    // Uncut, this report would be 76 + 200 * 6 = 1276 bytes. Here the limit falls inside a line,
    // which shows that the cut goes by bytes and not by lines.
    std::string four;
    for (int i = 0; i < 200; ++i) four += "abcd\n";
    WriteFile("dict4.dat", four);
    result = DecodeEntry(CString("2223"));
    ASSERT_TRUE(result.status.ok());
    ASSERT_EQ(result.text.GetLength(), 500);
    // 76 header bytes + 70 lines of 6 bytes = 496; the cut falls after "abcd".
    EXPECT_EQ(result.text.view().substr(490), "abcd\r\nabcd");
}

// The 500-byte limit does not apply to the sink: it gets 75 header bytes and 3000 lines of 5,
// together 15075. The pieces are joined first, so their number and sizes do not matter.
TEST_F(DecodeCommandTest, FullReportReachesTheSink) {
    std::string words;
    for (int i = 0; i < 3000; ++i) words += "cat\n";
    WriteFile("dict3.dat", words);
    std::string report;
    Status status = DecodeEntryFull(CString("228"), [&](std::string_view piece) {
        report += piece;
        return true;
    });
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(report.size(), 75 + 3000 * 5u);
    ExpectNoWorkFiles();
}

// What is left depends on how far the decode got and on DecodeCleanUp. With a missing dictionary
// "combos.dat" stays until the clean-up removes it; when the report cannot be created, the
// clean-up keeps it.
TEST_F(DecodeCommandTest, EveryFailureWithTheFilesItLeaves) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string entry;
        std::string message;
        StatusCode code;
        std::vector<std::string> left;  // work files left after the front end's clean-up
    };
    // A directory cannot be opened as a file for writing, not even by root, whom permission bits
    // would not stop. The captured pointer stays valid because the callers pass string literals.
    auto blockWithDirectory = [](const char* name) { return [=] { ::mkdir(name, 0755); }; };
    // The write budgets are smaller than the files: "2222" gives 81 lines of 6 bytes, 486 against
    // 100, and the report header alone takes 75 against 30. A file whose write failed is gone
    // afterwards, so only an earlier one can be left.
    const Case cases[] = {
        {"scratch not creatable",
         blockWithDirectory("temp.$$$"),
         "228",
         "Error opening 'temp.$$$' for writing",
         StatusCode::kOpenForWriting,
         {}},
        {"scratch not readable",
         [] { FailOpen("temp.$$$", false); },
         "228",
         "Error Opening 'temp.$$$' for reading",
         StatusCode::kOpenForReading,
         {"temp.$$$"}},
        {"combos not creatable",
         blockWithDirectory("combos.dat"),
         "228",
         "Error opening 'combos.dat' for writing",
         StatusCode::kOpenForWriting,
         {}},
        {"empty number", [] {}, "", "Missing Dictionary Files", StatusCode::kMissingDictionary, {}},
        {"dictionary missing",
         [] { ::unlink("dict3.dat"); },
         "228",
         "Missing Dictionary Files",
         StatusCode::kMissingDictionary,
         {}},
        {"dictionary is a directory",
         [] {
             ::unlink("dict3.dat");
             ::mkdir("dict3.dat", 0755);
         },
         "228",
         "Missing Dictionary Files",
         StatusCode::kMissingDictionary,
         {}},
        {"combos not readable",
         [] { FailOpen("combos.dat", false); },
         "228",
         "Error opening 'combos.dat' for reading",
         StatusCode::kOpenForReading,
         {"combos.dat"}},
        {"report not creatable",
         blockWithDirectory("matches.dat"),
         "228",
         "Error opening 'matches.dat' for writing",
         StatusCode::kOpenForWriting,
         {"combos.dat"}},
        {"report not readable",
         [] { FailOpen("matches.dat", false); },
         "228",
         "Error opening 'matches.dat' for reading",
         StatusCode::kOpenForReading,
         {"matches.dat"}},
        {"combos write fails",
         [] { support_test::fault::SetWriteBudget("combos.dat", 100); },
         "2222",
         "Error writing 'combos.dat'",
         StatusCode::kWrite,
         {}},
        {"report write fails",
         [] { support_test::fault::SetWriteBudget("matches.dat", 30); },
         "228",
         "Error writing 'matches.dat'",
         StatusCode::kWrite,
         {"combos.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file or a directory under these names. unlink removes
        // the one and rmdir the other, and the call that does not fit simply fails.
        for (const char* name : {"temp.$$$", "combos.dat", "matches.dat", "dict3.dat"}) {
            ::unlink(name);
            ::rmdir(name);
        }
        // Written before arrange, which may remove or replace them; "dict4.dat" serves the
        // four-digit case.
        WriteFile("dict3.dat", "cat");
        WriteFile("dict4.dat", "");
        c.arrange();
        DecodeResult result = DecodeEntry(CString(c.entry));
        EXPECT_FALSE(result.status.ok());
        EXPECT_EQ(result.status.message(), c.message);
        EXPECT_EQ(result.status.code(), c.code);
        EXPECT_TRUE(result.text.IsEmpty());
        DecodeCleanUp(result.status);
        // Without this a fault would carry over into the next case.
        support_test::fault::ClearFaults();
        for (const char* name : {"temp.$$$", "combos.dat", "matches.dat"}) {
            struct stat info {};
            // A blocking directory is still there at this point but is no work file left over, so
            // only regular files count.
            bool isFile = ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
            bool expected = std::find(c.left.begin(), c.left.end(), name) != c.left.end();
            EXPECT_EQ(isFile, expected) << name;
        }
    }
}

TEST_F(DecodeCommandTest, CleanUpGoesByTheCodeNotTheMessage) {
    // Only a missing dictionary removes "combos.dat", whatever the message says.
    struct Case {
        Status failure;
        bool removes;
    };
    const Case cases[] = {
        {Status::Failure(StatusCode::kMissingDictionary, "Missing Dictionary Files"), true},
        {Status::Failure(StatusCode::kMissingDictionary, "another text"), true},
        {Status::Failure(StatusCode::kRead, "Missing Dictionary Files"), false},
        {Status::FileError(StatusCode::kWrite, "matches.dat"), false},
        {Status::Ok(), false},
    };
    for (const Case& c : cases) {
        WriteFile("combos.dat", "aaa\n");
        DecodeCleanUp(c.failure);
        EXPECT_EQ(Exists("combos.dat"), !c.removes)
            << static_cast<int>(c.failure.code()) << " " << c.failure.message();
    }
}

// The old files are far longer than the new ones, so stale bytes would show if a file were
// overwritten without being cut. The scratch file is planted in upper case and must go too, so its
// name has to be matched without regard to case.
TEST_F(DecodeCommandTest, StaleWorkFilesDoNotDisturbTheNextDecode) {
    WriteFile("dict3.dat", "cat");
    WriteFile("combos.dat", std::string(1 << 20, 'q'));
    WriteFile("matches.dat", std::string(1 << 20, 'm'));
    WriteFile("TEMP.$$$", "9999999999999");
    DecodeResult result = DecodeEntry(CString("228"));
    ASSERT_TRUE(result.status.ok());
    EXPECT_EQ(result.text, CString("Matche(s) for 228...\r\n" + kRule + "\r\ncat\r\n"));
    ExpectNoWorkFiles();
    EXPECT_FALSE(Exists("TEMP.$$$"));
}

}  // namespace
