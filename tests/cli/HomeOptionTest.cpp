// lurovan-cli --home: the user's own folder, made ready by the rules the
// launcher uses and then worked in; and the line after "Missing Dictionary
// Files" that says where the dictionaries were looked for.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/RunCli.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/WorkDir.h"

namespace {

using cli_test::CliRun;
using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

// The line of 51 hyphens that decode prints between its heading and the matches.
const std::string kRule(51, '-');

class HomeOptionTest : public support_test::WorkDirTest {
  protected:
    // With XDG_DATA_HOME unset, the user's folder is derived from HOME alone, which points into
    // the test's own folder.
    void SetUp() override {
        WorkDirTest::SetUp();
        ::setenv("HOME", (dir() + "/home").c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ASSERT_EQ(::mkdir("home", 0755), 0);
        ASSERT_EQ(::mkdir("cwd", 0755), 0);
    }
    // Runs lurovan-cli from the folder cwd/, where there is no dictionary.
    CliRun Run(std::vector<std::string> args) {
        // The working directory belongs to the whole process, so it is set back after the run; the
        // tests' relative paths, such as "cwd/combos.dat", count from dir().
        EXPECT_EQ(::chdir((dir() + "/cwd").c_str()), 0);
        CliRun run = cli_test::RunCli(std::move(args));
        EXPECT_EQ(::chdir(dir().c_str()), 0);
        return run;
    }
    // Holds only while XDG_DATA_HOME is unset; once a test sets it, the folder is elsewhere.
    std::string Own() const { return dir() + "/home/.local/share/lurovan"; }
    static std::string Shipped(int length) {
        return ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/dict" + std::to_string(length) +
                        ".dat");
    }

  private:
    // Constructed with the fixture, and so before SetUp changes these variables.
    support_test::SavedEnvironment saved_{"HOME", "XDG_DATA_HOME"};
};

TEST_F(HomeOptionTest, WorksInTheUsersFolderMadeReadyAndKeepsItsWords) {
    // Right after install: nothing there yet.
    CliRun first = Run({"--home", "decode", "228"});
    EXPECT_EQ(first.status, 0) << first.err;
    // rfind from position 0 can match only at the start, so this checks a prefix; the matches
    // after it depend on the shipped words.
    EXPECT_EQ(first.out.rfind("Matche(s) for 228...\n" + kRule + "\n", 0), 0u) << first.out;
    // The newlines on both sides make this a whole line, not "cat" inside a longer word.
    EXPECT_NE(first.out.find("\ncat\n"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(Own().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: the owner's alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (int length = 1; length <= 10; ++length) {
        EXPECT_EQ(ReadFile(Own() + "/dict" + std::to_string(length) + ".dat"), Shipped(length))
            << length;
    }
    // decode writes combos.dat in the folder it works in, which with --home is not the one it was
    // started from.
    EXPECT_FALSE(Exists("cwd/combos.dat"));

    // A word added there stays through later runs; a removed dictionary
    // comes back; one in other letter case stands for its name.
    CliRun add = Run({"--home", "add", "qwxyz"});
    EXPECT_EQ(add.status, 0) << add.err;
    ASSERT_EQ(::unlink((Own() + "/dict3.dat").c_str()), 0);
    // Decoding five digits needs neither dict3.dat nor dict7.dat, so what happens to them below
    // comes from making the folder ready, not from the decode.
    ASSERT_EQ(::rename((Own() + "/dict7.dat").c_str(), (Own() + "/DICT7.DAT").c_str()), 0);
    // On the keypad q is 7 and w, x, y and z are all 9, so qwxyz is 79999.
    CliRun again = Run({"--home", "decode", "79999"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("\nqwxyz\n"), std::string::npos) << again.out;
    EXPECT_EQ(ReadFile(Own() + "/dict3.dat"), Shipped(3));
    EXPECT_FALSE(Exists(Own() + "/dict7.dat"));
    // add puts the newline before the word, not after it, and the later run has not copied the
    // shipped file over the result.
    EXPECT_EQ(ReadFile(Own() + "/dict5.dat"), Shipped(5) + "\nqwxyz");

    // XDG_DATA_HOME, when absolute, holds the folder instead.
    ::setenv("XDG_DATA_HOME", (dir() + "/data").c_str(), 1);
    // encode looks up no word here, yet the folder is still made and filled.
    EXPECT_EQ(Run({"--home", "encode", "cab"}).status, 0);
    EXPECT_EQ(ReadFile(dir() + "/data/lurovan/dict1.dat"), Shipped(1));
}

TEST_F(HomeOptionTest, FailuresAndUsage) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // A plain file in the path stops the folder from being made even for root, whom permission
    // bits would not stop.
    WriteFile("home/.local", "a file where a folder should be");
    const Case cases[] = {
        {"a folder that cannot be made",
         {"--home", "decode", "228"},
         1,
         "lurovan-cli: cannot create " + dir() + "/home/.local/share\n"},
        {"two folders",
         {"--home", "-C", ".", "decode", "228"},
         2,
         "lurovan-cli: -C and --home name two folders; give one\n"},
    };
    for (const Case& c : cases) {
        CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
    }
    ::unsetenv("HOME");
    // SetUp already unset XDG_DATA_HOME, so no variable is left to name a folder.
    CliRun run = Run({"--home", "decode", "228"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lurovan-cli: neither XDG_DATA_HOME nor HOME is set\n");
}

TEST_F(HomeOptionTest, MissingDictionaryFilesSaysWhereItLooked) {
    const std::string cwd = dir() + "/cwd";
    const std::string hint = "lurovan-cli: looked for the dictionaries in " + cwd +
                             "; -C DIR looks in DIR, --home in your own folder " + Own() + "\n";
    // The first element names its type so that the list's type can be deduced; the second is
    // converted to it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"decode", "228"}, {"add", "word"}}) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Missing Dictionary Files\n" + hint) << args[0];
    }
    // In the user's own folder, --home is no other place to look.
    ASSERT_EQ(::mkdir((dir() + "/home/.local").c_str(), 0700), 0);
    // mkdir makes one level at a time. The last folder stays empty, since -C, unlike --home,
    // copies no dictionaries into it.
    ASSERT_EQ(::mkdir((dir() + "/home/.local/share").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Own().c_str(), 0700), 0);
    CliRun run = Run({"-C", Own(), "decode", "228"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Missing Dictionary Files\nlurovan-cli: looked for the dictionaries in " +
                           Own() + "; -C DIR looks in DIR\n");
    // Other failures get no such line.
    WriteFile("cwd/dict3.dat", "cat");
    // A folder of that name cannot be opened for writing, so decode gets past the dictionary check
    // with dict3.dat and fails afterwards.
    ASSERT_EQ(::mkdir("cwd/combos.dat", 0755), 0);
    CliRun blocked = Run({"decode", "228"});
    EXPECT_EQ(blocked.status, 1);
    // Comparing all of standard error shows that no hint follows.
    EXPECT_EQ(blocked.err, "Error opening 'combos.dat' for writing\n");
}

}  // namespace
