// What the terminal hands over, in the locale's character set, reaches the
// commands as the window's fields would hand it: one byte per character in
// the program's character set (ISO 8859-1), upper case lowered as the word
// fields lower it; the output goes back in the locale's character set. And a
// word the add command would store with a control character is refused.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability_test::ReadDictionaries;
using reliability_test::WorkFilesIn;
using support_test::CliOptions;
using support_test::CliRun;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

const std::string kRule(51, '-');

CliOptions InLocale(const std::string& locale) {
    CliOptions options;
    options.locale = locale;
    return options;
}

class CharacterSetTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        for (int n = 1; n <= 10; ++n) WriteFile("dict" + std::to_string(n) + ".dat", "");
        WriteFile("dict3.dat", "bat\ncat");
    }
};

TEST_F(CharacterSetTest, UnicodeTerminalCountsCharactersAndStoresOneBytePerCharacter) {
    const CliOptions utf8 = InLocale("C.UTF-8");
    struct Case {
        std::vector<std::string> args;
        std::string out;  // in UTF-8, or the program's bytes with --raw
    };
    const Case cases[] = {
        // Six characters, twelve bytes: it fits.
        {{"encode", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 = \n"},
        {{"encode", "--raw", "Caf\xC3\xA9"}, "caf\xE9 = 223"},
        // É is lowered to é, as the window's field lowers it.
        {{"encode", "CAF\xC3\x89"}, "caf\xC3\xA9 = 223\n"},
        {{"add", "caf\xC3\xA9"}, "The Word 'caf\xC3\xA9' Was Successfully Added\n"},
        {{"add", "--raw", "\xC3\x89T\xC3\x89"}, "The Word '\xE9t\xE9' Was Successfully Added"},
        // A number with a letter in it is staged as the window would stage
        // it, and its header comes back in UTF-8.
        {{"decode",
          "2\xC3\xA9"
          "8"},
         "Matche(s) for 2\xC3\xA9"
         "8...\n" +
             kRule + "\nNo Matches Found\n"},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(dir(), c.args, utf8);
        EXPECT_EQ(run.status, 0) << c.args.back() << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
    // Four characters go to the dictionary of four, one byte each: the file
    // the window's "café" goes to, with the same bytes.
    EXPECT_EQ(ReadFile("dict4.dat"), "\ncaf\xE9");
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat\n\xE9t\xE9");
    EXPECT_EQ(ReadFile("dict5.dat"), "");
    EXPECT_EQ(ReadFile("dict6.dat"), "");
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

TEST_F(CharacterSetTest, WhatHasNoPlaceInTheProgramsCharacterSetIsRefused) {
    const auto before = ReadDictionaries(dir());
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"add", "\xC5\x82\xC3\xB3\x64\xC5\xBA"},  // łódź
         "lurovan-cli: the entry cannot be taken: it holds the character U+0142, which has no "
         "place in the program's character set (ISO 8859-1)\n"},
        {{"encode", "\xE2\x82\xAC"},  // the euro sign
         "lurovan-cli: the entry cannot be taken: it holds the character U+20AC, which has no "
         "place in the program's character set (ISO 8859-1)\n"},
        {{"decode", "22\xFF"},
         "lurovan-cli: the entry cannot be taken: it is not valid text in the locale's "
         "character set (UTF-8)\n"},
        {{"add", "ab\xC3"},
         "lurovan-cli: the entry cannot be taken: it is not valid text in the locale's "
         "character set (UTF-8)\n"},
        // Eleven characters, counted as characters.
        {{"add",
          "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
          "\xA9\xC3\xA9"},
         "lurovan-cli: the entry is 11 characters long; at most 10 fit\n"},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(dir(), c.args, InLocale("C.UTF-8"));
        EXPECT_EQ(run.status, 2) << c.args.back();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(ReadDictionaries(dir()), before);
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

TEST_F(CharacterSetTest, InTheCLocaleEachByteIsOneCharacterAndPassesUnchanged) {
    const CliOptions c = InLocale("C");
    CliRun add = RunCli(dir(), {"add", "\xC3\x89t"}, c);
    EXPECT_EQ(add.status, 0) << add.err;
    EXPECT_EQ(add.out, "The Word '\xC3\x89t' Was Successfully Added\n");
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat\n\xC3\x89t");
    CliRun encode = RunCli(dir(), {"encode", "A\xFF"}, c);
    EXPECT_EQ(encode.out, "a\xFF = 2\n");
}

TEST_F(CharacterSetTest, ControlCharactersInAWordToAdd) {
    // Each would be stored and then break the file: a line feed splits the
    // word, 0x1A ends the text and hides every later word.
    const auto before = ReadDictionaries(dir());
    struct Case {
        std::string word;
        std::string err;
    };
    const Case cases[] = {
        {"ab\ncd", "0x0A"},
        {"ab\x1A", "0x1A"},
        {"\x01"
         "a",
         "0x01"},
        {"a\rb", "0x0D"},
        {"\tab", "0x09"},
        {"ab\x7F", "0x7F"},
        {"\x1B[2J", "0x1B"},
    };
    for (const char* locale : {"C", "C.UTF-8"}) {
        for (const Case& c : cases) {
            CliRun run = RunCli(dir(), {"add", c.word}, InLocale(locale));
            EXPECT_EQ(run.status, 2) << locale << " " << c.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "lurovan-cli: the word holds the control character " + c.err +
                                   ", which a dictionary cannot hold\n");
        }
    }
    EXPECT_EQ(ReadDictionaries(dir()), before);
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
    // A word added after them is still found.
    ASSERT_EQ(RunCli(dir(), {"add", "act"}).status, 0);
    EXPECT_EQ(RunCli(dir(), {"decode", "228"}).out,
              "Matche(s) for 228...\n" + kRule + "\nact\nbat\ncat\n\n");
    // Encode and decode entries keep their bytes as they are staged.
    EXPECT_EQ(RunCli(dir(), {"encode", "--raw", "ab\ncd"}).out, "ab\ncd = 22");
}

}  // namespace
