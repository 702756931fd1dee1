/*
 * Checks the command-line program's output, error text, exit status and effect on dictionary
 * files. Most tests call cli_test::RunCli, which runs the command inside the test process, so the
 * current directory and the environment are shared with the test and have to be put back. Each
 * such test first writes small dictionaries into its work directory and then compares the results,
 * often byte for byte. The last group runs the real program on copies of the shipped dictionaries.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "tests/cli/HelpText.h"
#include "tests/cli/RunCli.h"
#include "tests/support/CliProcess.h"
#include "tests/support/ShippedDictionaries.h"
#include "tests/support/WorkDir.h"

namespace {

using cli_test::CliRun;
using cli_test::kHelp;
using cli_test::kUsage;
using cli_test::RunCli;
using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

// Gives each test a work directory, so the bare file names below are relative to it.
class CommandLineTest : public support_test::WorkDirTest {};

// 51 dashes; the byte counts in FullReportPastFiveHundredBytes depend on that length.
const std::string kRule = "---------------------------------------------------";

// Covers the success text of decode, encode and add, in the plain form and in the --raw form.
TEST_F(CommandLineTest, PrintsTheStatusText) {
    WriteFile("dict3.dat", "bat\ncat");
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Raw text has CR LF line ends and nothing added after it. The plain form drops each CR and
    // adds one newline, so a list of matches ends in an empty line. Entries are put into lower
    // case first: "Hello" becomes hello, which is 4-3-5-5-6 on a phone keypad. A character without
    // a key gives no digit, so "-x" encodes to 9. The "--" before it keeps it from being read as
    // an option.
    const Case cases[] = {
        {{"decode", "228"}, "Matche(s) for 228...\n" + kRule + "\nbat\ncat\n\n"},
        {{"decode", "--raw", "228"}, "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n"},
        {{"decode", "228", "--raw"}, "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n"},
        {{"decode", "222"}, "Matche(s) for 222...\n" + kRule + "\nNo Matches Found\n"},
        {{"encode", "Hello"}, "hello = 43556\n"},
        {{"encode", "--raw", "--", "-x"}, "-x = 9"},
        {{"encode", ""}, " = \n"},
        {{"add", "DOG"}, "The Word 'dog' Was Successfully Added\n"},
    };
    // POSIXLY_CORRECT makes getopt-style parsers stop looking for options at the first entry, so
    // the same cases run with and without it. It is unset after each pass because later tests
    // share this process's environment.
    for (bool posixlyCorrect : {false, true}) {
        // Options after the entry count as options either way.
        if (posixlyCorrect) ::setenv("POSIXLY_CORRECT", "1", 1);
        for (const Case& c : cases) {
            CliRun run = RunCli(c.args);
            EXPECT_EQ(run.status, 0) << c.args[0] << ": " << run.err;
            EXPECT_EQ(run.out, c.out)
                << c.args.back() << (posixlyCorrect ? " (POSIXLY_CORRECT)" : "");
            EXPECT_EQ(run.err, "");
        }
        ::unsetenv("POSIXLY_CORRECT");
    }
    // The new word is written after a newline and without one behind it, and a word already
    // present is added again.
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat\ndog\ndog");  // added once in each pass
}

// Without --full the raw report stops at 500 bytes; with it the whole report comes out.
TEST_F(CommandLineTest, FullReportPastFiveHundredBytes) {
    std::string words;
    // The 200 equal words are each reported, so the expected sizes can be computed. The newline
    // after the last word must not count as an empty match.
    for (int i = 0; i < 200; ++i) words += "cat\n";
    WriteFile("dict3.dat", words);
    CliRun cut = RunCli({"decode", "--raw", "228"});
    EXPECT_EQ(cut.out.size(), 500u);
    CliRun full = RunCli({"decode", "--full", "--raw", "228"});
    // The raw head is "Matche(s) for 228..." at 20 bytes, the rule at 51 and two CR LF pairs, 75
    // in all. Each "cat" with its CR LF takes 5 more, giving 1075.
    EXPECT_EQ(full.out.size(), 75u + 200 * 5);
    CliRun lines = RunCli({"decode", "--full", "228"});
    // With bare newlines the head is 73 bytes and each word 4, and one closing newline is added:
    // 73 + 800 + 1 = 874.
    EXPECT_EQ(lines.out.size(), 73u + 200 * 4 + 1);
    EXPECT_FALSE(Exists("matches.dat"));
}

// Status 1 means that a needed dictionary is missing, status 2 that the arguments or the directory
// cannot be used.
TEST_F(CommandLineTest, FailuresAndWrongUsage) {
    WriteFile("dict3.dat", "cat");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the start of standard error
        bool usage;       // the usage lines follow
    };
    // Only dict3.dat exists, so an entry of any other length, the empty one included, ends in
    // status 1. An entry that is too long and a directory that cannot be entered give status 2
    // without the usage lines, since the command itself was well formed.
    const Case cases[] = {
        {{"decode", "2345"}, 1, "Missing Dictionary Files\n", false},
        {{"decode", ""}, 1, "Missing Dictionary Files\n", false},
        {{"add", ""}, 1, "Missing Dictionary Files\n", false},
        {{"add", "hello"}, 1, "Missing Dictionary Files\n", false},
        {{"decode", "12345678901"}, 2, "lurovan-cli: the entry is 11 characters long", false},
        {{"encode", "abcdefghijk"}, 2, "lurovan-cli: the entry is 11", false},
        {{"-C", "/nonexistent/dir", "decode", "228"}, 2, "lurovan-cli: cannot work in", false},
        {{}, 2, "lurovan-cli: a command is required", true},
        {{"decode"}, 2, "lurovan-cli: decode: NUMBER is required\n", true},
        {{"frobnicate", "1"}, 2, "lurovan-cli: unknown command 'frobnicate'\n", true},
        {{"decode", "--bogus", "228"}, 2, "lurovan-cli: unknown option '--bogus'\n", true},
        {{"encode", "--full", "abc"}, 2, "lurovan-cli: unknown option '--full'\n", true},
        {{"decode", "--full=1", "228"}, 2, "lurovan-cli: option '--full' takes no value\n", true},
        {{"decode", "-x", "228"}, 2, "lurovan-cli: unknown option '-x'\n", true},
        {{"decode", "228", "229"},
         2,
         "lurovan-cli: decode: one entry only; '229' is one too many\n",
         true},
        {{"-C"}, 2, "lurovan-cli: option '-C' needs a directory\n", true},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(c.args);
        // One case has no arguments at all, where taking the first or last element would be
        // undefined.
        std::string label = c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back();
        EXPECT_EQ(run.status, c.status) << label;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << label;
        EXPECT_EQ(run.out, "") << label;
        // The leading newline in the search text makes sure that the usage lines come after a
        // message, not in place of one.
        EXPECT_EQ(run.err.find("\nusage: lurovan-cli") != std::string::npos, c.usage) << label;
    }
    EXPECT_FALSE(Exists("combos.dat"));  // removed after "Missing Dictionary Files"
    // A refused add must not create the dictionary it did not find; "hello" has five letters.
    EXPECT_FALSE(Exists("Dict5.dat"));
    EXPECT_EQ(ReadFile("dict3.dat"), "cat");
}

// The full error text for wrong usage: program name, message, newline, then the usage lines.
// Errors that print no usage are written out in the cases instead.
std::string Usage(const std::string& message) { return "lurovan-cli: " + message + "\n" + kUsage; }

// Whole standard output, standard error and status of argument lists that
// reach every corner of the parser: shortened and misspelt options, values
// where none fit, grouped letters, "--" and "-", -C in each form, too many
// or too long entries, and help or version wherever they may stand. Each
// dictionary holds "a..." and "d..."; sub/ holds its own.
TEST_F(CommandLineTest, ArgumentsByteForByte) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    };
    // The cases pin the order of checks. An unknown option stops parsing at once, so "--bogus
    // --help" is an error while "--help --bogus" prints help. Surplus entries are reported only
    // after all arguments are read, so "228 229 --help" still prints help. Next comes the entry's
    // length, and last the directory: with a nonexistent directory, an 11-character entry is
    // reported for its length. When -C is repeated only the last one counts, and an empty one
    // leaves the directory as it is.
    const Case cases[] = {
        {{}, 2, "", Usage("a command is required: decode, encode, add, spell or read")},
        {{"decode"}, 2, "", Usage("decode: NUMBER is required")},
        {{"add"}, 2, "", Usage("add: WORD is required")},
        {{"--"}, 2, "", Usage("a command is required: decode, encode, add, spell or read")},
        {{"-"}, 2, "", Usage("unknown command '-'")},
        {{""}, 2, "", Usage("unknown command ''")},
        {{"Decode", "1"}, 2, "", Usage("unknown command 'Decode'")},
        {{"dec", "1"}, 2, "", Usage("unknown command 'dec'")},
        {{"--", "--help"}, 2, "", Usage("unknown command '--help'")},
        {{"-C", "decode"},
         2,
         "",
         Usage("a command is required: decode, encode, add, spell or read")},
        {{"decode", "--fu=1", "228"}, 2, "", Usage("option '--fu' takes no value")},
        {{"encode", "--h=1", "x"}, 2, "", Usage("option '--h' takes no value")},
        {{"decode", "--=x", "228"}, 2, "", Usage("unknown option '--=x'")},
        {{"--=x"}, 2, "", Usage("unknown option '--=x'")},
        {{"decode", "---x", "228"}, 2, "", Usage("unknown option '---x'")},
        {{"decode", "-:"}, 2, "", Usage("unknown option '-:'")},
        {{"decode", "-xh"}, 2, "", Usage("unknown option '-x'")},
        {{"-xh"}, 2, "", Usage("unknown option '-x'")},
        // The letter refused is named, whatever argument came before it.
        {{"decode", "--raw", "-xh", "228"}, 2, "", Usage("unknown option '-x'")},
        {{"--help=1"}, 2, "", Usage("option '--help' takes no value")},
        {{"--v=1"}, 2, "", Usage("option '--v' takes no value")},
        {{"--bogus=1"}, 2, "", Usage("unknown option '--bogus=1'")},
        {{"decode", "--version"}, 2, "", Usage("unknown option '--version'")},
        {{"decode", "--v"}, 2, "", Usage("unknown option '--v'")},
        {{"decode", "-C", "x", "228"}, 2, "", Usage("unknown option '-C'")},
        {{"encode", "--full", "abc"}, 2, "", Usage("unknown option '--full'")},
        {{"-C"}, 2, "", Usage("option '-C' needs a directory")},
        {{"decode", "-C"}, 2, "", Usage("unknown option '-C'")},
        {{"decode", "228", "229", "230"},
         2,
         "",
         Usage("decode: one entry only; '229' is one too many")},
        {{"decode", "--", "228", "229"},
         2,
         "",
         Usage("decode: one entry only; '229' is one too many")},
        {{"decode", "1", "--", "--raw"},
         2,
         "",
         Usage("decode: one entry only; '--raw' is one too many")},
        {{"decode", "--bogus", "--help"}, 2, "", Usage("unknown option '--bogus'")},
        {{"decode", "12345678901", "12"},
         2,
         "",
         Usage("decode: one entry only; '12' is one too many")},
        {{"-C", "nonexistent", "decode", "12345678901"},
         2,
         "",
         "lurovan-cli: the entry is 11 characters long; at most 10 fit\n"},
        {{"-C", "nonexistent", "decode"}, 2, "", Usage("decode: NUMBER is required")},
        {{"-C", "nonexistent", "decode", "228"},
         2,
         "",
         "lurovan-cli: cannot work in 'nonexistent'\n"},
        {{"-Ch", "decode", "228"}, 2, "", "lurovan-cli: cannot work in 'h'\n"},
        {{"-C", "sub", "-C", "nonexistent", "decode", "2"},
         2,
         "",
         "lurovan-cli: cannot work in 'nonexistent'\n"},
        {{"--he"}, 0, kHelp, ""},
        // --h is the start of both --help and --home.
        {{"--h"}, 2, "", Usage("unknown option '--h'")},
        {{"--vers"}, 0, "lurovan-cli 1.0\n", ""},
        {{"-C", "sub", "--version"}, 0, "lurovan-cli 1.0\n", ""},
        {{"decode", "--he"}, 0, kHelp, ""},
        {{"-hx"}, 0, kHelp, ""},
        {{"-hC"}, 0, kHelp, ""},
        {{"--help", "decode"}, 0, kHelp, ""},
        {{"decode", "228", "229", "--help"}, 0, kHelp, ""},
        {{"decode", "--help", "--bogus"}, 0, kHelp, ""},
        {{"-Csub", "decode", "222"},
         0,
         "Matche(s) for 222...\n---------------------------------------------------\naaa\n\n",
         ""},
        {{"-C", "", "decode", "333"},
         0,
         "Matche(s) for 333...\n---------------------------------------------------\nddd\n\n",
         ""},
        {{"-C", "nonexistent", "-C", "sub", "decode", "222"},
         0,
         "Matche(s) for 222...\n---------------------------------------------------\naaa\n\n",
         ""},
        {{"--", "decode", "222"},
         0,
         "Matche(s) for 222...\n---------------------------------------------------\naaa\n\n",
         ""},
        {{"decode", "--r", "--fu", "222"},
         0,
         "Matche(s) for 222...\r\n---------------------------------------------------\r\naaa\r\n",
         ""},
        {{"decode", "-", "--raw"},
         0,
         "Matche(s) for -...\r\n---------------------------------------------------\r\nNo Matches "
         "Found",
         ""},
        {{"encode", "-", "x"}, 2, "", Usage("encode: one entry only; 'x' is one too many")},
        {{"add", "--ra", "dd"}, 0, "The Word 'dd' Was Successfully Added", ""},
    };
    // The cases with -C sub need this directory, so the test stops here if it cannot be made.
    ASSERT_EQ(::mkdir("sub", 0755), 0);
    for (bool posixlyCorrect : {false, true}) {
        if (posixlyCorrect) ::setenv("POSIXLY_CORRECT", "1", 1);
        for (const Case& c : cases) {
            // The files are written afresh before each case because the add case appends to one of
            // them; without this the outcome would depend on the order of the cases.
            for (const std::string folder : {".", "sub"}) {
                for (int n = 1; n <= 10; ++n) {
                    // For n = 3 the file holds "aaa" and "ddd", the words for 222 and 333. Both
                    // folders hold the same words.
                    WriteFile(folder + "/dict" + std::to_string(n) + ".dat",
                              std::string(static_cast<std::size_t>(n), 'a') + "\n" +
                                  std::string(static_cast<std::size_t>(n), 'd'));
                }
            }
            CliRun run = RunCli(c.args);
            // The run changes the directory of this very process. Without the way back, the next
            // round would write its files relative to the wrong folder, so a failure here ends the
            // test.
            ASSERT_EQ(::chdir(dir().c_str()), 0);  // back from -C
            std::string label;
            // The quotes keep empty arguments visible in a failure message.
            for (const std::string& arg : c.args) label += " '" + arg + "'";
            if (posixlyCorrect) label += " (POSIXLY_CORRECT)";
            EXPECT_EQ(run.status, c.status) << label;
            EXPECT_EQ(run.out, c.out) << label;
            EXPECT_EQ(run.err, c.err) << label;
        }
        ::unsetenv("POSIXLY_CORRECT");
    }
}

// Each command run tells once which of a name's spellings it uses, also
// when one process runs several (as these tests and the fuzz target do) and
// when no spelling is the lower-case one, which is looked for every time.
TEST_F(CommandLineTest, EachRunTellsOnceWhichSpellingItUses) {
    // Neither spelling is dict3.dat, and both files hold the same word, so decode succeeds
    // whichever is used. The test needs a file system that tells letter case apart.
    WriteFile("Dict3.dat", "bat");
    WriteFile("DICT3.DAT", "bat");
    const std::string told =
        "lurovan-cli: 'DICT3.DAT' and 'Dict3.dat' differ only in letter case; using "
        "'DICT3.DAT'\n";
    // The whole of standard error is compared, so a second notice within one run fails. The
    // repeats fail if a notice remembered from an earlier run silences a later one.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(RunCli({"add", "cat"}).err, told) << "run " << run;
        EXPECT_EQ(RunCli({"decode", "228"}).err, told) << "run " << run;
    }
}

// The work directory itself has no dict3.dat, so the match can only come from the directory named
// by -C.
TEST_F(CommandLineTest, WorksInTheDirectoryGiven) {
    ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
    WriteFile("elsewhere/dict3.dat", "cat");
    CliRun run = RunCli({"-C", "elsewhere", "decode", "228"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\ncat\n"), std::string::npos);
}

// Needs no files, hence no fixture. Help asked of a single command is the same text as the general
// help.
TEST(CommandLineInfo, HelpAndVersion) {
    for (const char* command : {"decode", "encode", "add"}) {
        CliRun help = RunCli({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out, RunCli({"--help"}).out) << command;
    }
    CliRun help = RunCli({"-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: lurovan-cli [-C DIR | --home] decode"), std::string::npos);
    EXPECT_NE(help.out.find("--full"), std::string::npos);
    CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "lurovan-cli 1.0\n");
}

// The real program on the shipped dictionaries.
class ShippedDictionariesTest : public support_test::WorkDirTest {
  protected:
    // The base class goes first because the dictionaries are copied into the work directory it
    // sets up. A fatal failure inside the copying helper would only return from that helper; the
    // wrapper makes it end SetUp too, and the test body is then skipped.
    void SetUp() override {
        WorkDirTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support_test::CopyDictionaries(LUROVAN_DICTIONARY_DIR));
    }
    // What the program prints, checking that it succeeds.
    static std::string Program(const std::vector<std::string>& args) {
        // This is support_test::RunCli, which takes the directory to work in first, not the
        // cli_test one used above. The check on the status is an EXPECT because ASSERT macros
        // cannot be used in a function that returns a value. The argument list must not be empty,
        // as its last element labels a failure.
        support_test::CliRun run = support_test::RunCli(".", args);
        EXPECT_EQ(run.status, 0) << args.back() << ": " << run.err;
        return run.out;
    }
};

// Checks the data itself: file n holds words of exactly n letters from a to z, one to a line.
TEST_F(ShippedDictionariesTest, HoldOnlyLowerCaseWordsOfTheirLength) {
    std::size_t total = 0;
    for (std::size_t n = 1; n <= 10; ++n) {
        std::string file = ReadFile("dict" + std::to_string(n) + ".dat");
        // Must be fatal, since back() on an empty string is undefined.
        ASSERT_FALSE(file.empty()) << n;
        EXPECT_NE(file.back(), '\n');
        std::size_t start = 0;
        // The last word has no newline, so its end is the file's size and start then moves one
        // past it, ending the loop. A trailing newline would leave start equal to the size and
        // yield an empty word, which fails the length check. A carriage return would make a word
        // one character too long.
        while (start <= file.size()) {
            std::size_t end = file.find('\n', start);
            if (end == std::string::npos) end = file.size();
            std::string word = file.substr(start, end - start);
            ASSERT_EQ(word.size(), n) << word;
            ASSERT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
                << word;
            ++total;
            start = end + 1;
        }
    }
    // A floor on the whole collection, which catches a set that is well formed but largely gone.
    EXPECT_GT(total, 40000u);
}

// The long numbers are looked up with find because other words may share their digits: telephone
// is 8-3-5-3-7-4-6-6-3. For 228 the whole list is fixed, so a word with those digits added to or
// taken from dict3.dat changes this test.
TEST_F(ShippedDictionariesTest, DecodeFindsRealWords) {
    EXPECT_NE(Program({"decode", "835374663"}).find("\ntelephone\n"), std::string::npos);
    EXPECT_NE(Program({"decode", "8973974837"}).find("\ntypewriter\n"), std::string::npos);
    EXPECT_EQ(Program({"decode", "228"}), "Matche(s) for 228...\n" + kRule + "\nact\nbat\ncat\n\n");
    std::string sevens = Program({"decode", "7777777777"});
    EXPECT_EQ(sevens, "Matche(s) for 7777777777...\n" + kRule + "\nNo Matches Found\n");
    EXPECT_FALSE(Exists("combos.dat"));
}

}  // namespace
