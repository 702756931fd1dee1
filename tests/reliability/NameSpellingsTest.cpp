// One file for every spelling of a name: with "dict3.dat" and "DICT3.DAT"
// both in the folder (old dictionaries copied in beside the shipped ones),
// an add and the next decode use the same file, whichever spelling each
// asks for; lurovan-cli says once which file it uses.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/AddWordCommand.h"
#include "commands/DecodeCommand.h"
#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

using platform::CString;

using commands::AddWordEntry;
using commands::AddWordResult;
using commands::DecodeEntry;
using commands::DecodeResult;

namespace {

using reliability_test::WorkFilesIn;
using support_test::CliRun;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

const std::string kRule(51, '-');

class NameSpellingsTest : public support_test::WorkDirTest {};

TEST_F(NameSpellingsTest, AnAddedWordIsFoundWhateverSpellingsTheFolderHolds) {
    struct Case {
        std::vector<std::string> present;  // each holding the word bat
        std::string used;                  // the file both commands use
        std::string told;                  // what lurovan-cli says about it
    };
    const Case cases[] = {
        {{"dict3.dat", "DICT3.DAT"},
         "dict3.dat",
         "lurovan-cli: 'DICT3.DAT' and 'dict3.dat' differ only in letter case; using "
         "'dict3.dat'\n"},
        {{"Dict3.dat", "dict3.dat", "dICT3.DAT"},
         "dict3.dat",
         "lurovan-cli: 'Dict3.dat', 'dICT3.DAT' and 'dict3.dat' differ only in letter case; "
         "using 'dict3.dat'\n"},
        {{"Dict3.dat", "DICT3.DAT"},
         "DICT3.DAT",
         "lurovan-cli: 'DICT3.DAT' and 'Dict3.dat' differ only in letter case; using "
         "'DICT3.DAT'\n"},
        {{"DICT3.DAT"}, "DICT3.DAT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        for (const std::string& name : c.present) WriteFile(name, "bat");
        CliRun add = RunCli(dir(), {"add", "cat"});
        EXPECT_EQ(add.status, 0);
        EXPECT_EQ(add.err, c.told) << "once, though the add opens one name";
        CliRun decode = RunCli(dir(), {"decode", "228"});
        EXPECT_EQ(decode.status, 0);
        EXPECT_EQ(decode.out, "Matche(s) for 228...\n" + kRule + "\nbat\ncat\n\n");
        EXPECT_EQ(decode.err, c.told);
        for (const std::string& name : c.present) {
            EXPECT_EQ(ReadFile(name), name == c.used ? "bat\ncat" : "bat") << name;
        }
        EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
        for (const std::string& name : c.present) ::unlink(name.c_str());
    }
}

TEST_F(NameSpellingsTest, TheWindowsCommandsUseTheSameFileAndSayNothing) {
    WriteFile("DICT3.DAT", "bat");
    WriteFile("dict3.dat", "bat");
    AddWordResult added = AddWordEntry(CString("cat"));
    ASSERT_TRUE(added.status.ok()) << added.status.message();
    DecodeResult decoded = DecodeEntry(CString("228"));
    ASSERT_TRUE(decoded.status.ok()) << decoded.status.message();
    EXPECT_EQ(decoded.text.str(), "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n");
    EXPECT_EQ(ReadFile("DICT3.DAT"), "bat");
}

}  // namespace
