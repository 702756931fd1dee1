// Names the program needs that are taken by something other than the file
// it expects: a directory, a pipe, a device, a dangling link, a link to a
// dictionary. Each command fails with its message and exit status 1 (or
// works, where the name it needs is free) and no dictionary byte changes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability_test::ReadDictionaries;
using reliability_test::WorkFilesIn;
using support_test::RunCli;
using support_test::WriteFile;

// Gives each test a folder inside the fixture's own one, so that it can be deleted and rebuilt
// between cases while the process stands outside it.
class BlockedNamesTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        // The base SetUp must run first: it leaves the process in dir(), which makes this relative
        // name and work_ the same folder.
        ASSERT_EQ(::mkdir("work", 0755), 0);
        work_ = dir() + "/work";
    }
    std::string work_;
};

struct Case {
    const char* name;
    std::function<void()> arrange;  // runs in the working folder
    std::vector<std::string> args;
    std::string message;
    // Spelled as in the folder. A directory or link that blocks the name counts too, since the
    // command must leave it there.
    std::set<std::string> workFilesLeft;
};

void Directory(const char* name) { ASSERT_EQ(::mkdir(name, 0755), 0) << name; }
// The target is resolved from the folder that holds the link, so "dict1.dat" means the dictionary
// beside it.
void Link(const char* target, const char* name) { ASSERT_EQ(::symlink(target, name), 0) << name; }
// Frees the name before `with` takes it, because mkdir, mkfifo and symlink fail on a name that
// exists. The replacement may differ in letter case, as "DICT3.DAT" does.
void Replace(const char* name, const std::function<void()>& with) {
    ASSERT_EQ(::unlink(name), 0) << name;
    with();
}

TEST_F(BlockedNamesTest, EachCommandFailsCleanly) {
    // Expected from encode too, and in this lower-case spelling even where "TEMP.$$$" is in the
    // way.
    const std::string decode = "Error opening 'temp.$$$' for writing";
    // Each entry has three characters, so "dict3.dat" is the dictionary in use; bat, cat and act
    // all spell 228. The rows that block the report also leave "combos.dat", which the decode has
    // already made by then.
    const Case cases[] = {
        {"scratch name is a directory",
         [] { Directory("temp.$$$"); },
         {"decode", "228"},
         decode,
         {"temp.$$$"}},
        {"scratch name is a directory, encode",
         [] { Directory("temp.$$$"); },
         {"encode", "cat"},
         decode,
         {"temp.$$$"}},
        {"scratch name in capitals is a directory",
         [] { Directory("TEMP.$$$"); },
         {"decode", "228"},
         decode,
         {"TEMP.$$$"}},
        {"combinations name is a directory",
         [] { Directory("combos.dat"); },
         {"decode", "228"},
         "Error opening 'combos.dat' for writing",
         {"combos.dat"}},
        {"report name is a directory",
         [] { Directory("Matches.Dat"); },
         {"decode", "228"},
         "Error opening 'matches.dat' for writing",
         {"Matches.Dat", "combos.dat"}},
        {"dictionary is a directory",
         [] { Replace("dict3.dat", [] { Directory("dict3.dat"); }); },
         {"decode", "228"},
         "Missing Dictionary Files",
         {}},
        {"dictionary is a directory, add",
         [] { Replace("dict3.dat", [] { Directory("DICT3.DAT"); }); },
         {"add", "act"},
         "Missing Dictionary Files",
         {}},
        {"dictionary is a pipe",
         [] { Replace("dict3.dat", [] { ::mkfifo("dict3.dat", 0644); }); },
         {"decode", "228"},
         "Missing Dictionary Files",
         {}},
        {"dictionary is a pipe, add",
         [] { Replace("dict3.dat", [] { ::mkfifo("dict3.dat", 0644); }); },
         {"add", "act"},
         "Missing Dictionary Files",
         {}},
        {"dictionary is an endless device",
         [] { Replace("dict3.dat", [] { Link("/dev/zero", "dict3.dat"); }); },
         {"decode", "228"},
         "Missing Dictionary Files",
         {}},
        {"dictionary is a full device, add",
         [] { Replace("dict3.dat", [] { Link("/dev/full", "Dict3.dat"); }); },
         {"add", "act"},
         "Missing Dictionary Files",
         {}},
        {"dictionary is a dangling link",
         [] { Replace("dict3.dat", [] { Link("gone.dat", "dict3.dat"); }); },
         {"decode", "228"},
         "Missing Dictionary Files",
         {}},
        {"dictionary is a dangling link, add",
         [] { Replace("dict3.dat", [] { Link("gone.dat", "dict3.dat"); }); },
         {"add", "act"},
         "Missing Dictionary Files",
         {}},
        // A work file's name linked to a dictionary: emptying the work file
        // would empty the dictionary, so the link is refused.
        {"scratch name links to a dictionary",
         [] { Link("dict1.dat", "temp.$$$"); },
         {"decode", "228"},
         decode,
         {"temp.$$$"}},
        {"combinations name links to a dictionary",
         [] { Link("dict2.dat", "combos.dat"); },
         {"decode", "228"},
         "Error opening 'combos.dat' for writing",
         {"combos.dat"}},
        {"combinations name links to the decode's own dictionary",
         [] { Link("dict3.dat", "COMBOS.DAT"); },
         {"decode", "228"},
         "Error opening 'combos.dat' for writing",
         {"COMBOS.DAT"}},
        {"report name is a hard link to the dictionary",
         [] { ::link("dict3.dat", "matches.dat"); },
         {"decode", "228"},
         "Error opening 'matches.dat' for writing",
         {"matches.dat", "combos.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process is in dir() here, not in the folder being deleted. Links are removed without
        // being followed, so /dev/zero and /dev/full are not touched.
        std::filesystem::remove_all(work_);
        ASSERT_EQ(::mkdir(work_.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(work_.c_str()), 0);
        WriteFile("dict1.dat", "a\nb");
        WriteFile("dict2.dat", "ab\nba");
        WriteFile("dict3.dat", "bat\ncat");
        // Needs the dictionaries in place: Replace unlinks one, and the hard link must have an
        // existing target.
        c.arrange();
        // Read after arrange, so the comparison covers what the command changes and not the
        // dictionary the row itself took away.
        auto dictionaries = ReadDictionaries(work_);

        // Opening a pipe without a writer blocks and /dev/zero never ends, so a time limit turns a
        // command that reads them into a failed check instead of a hang.
        support_test::CliRun run = RunCli(work_, c.args, {"", 20});
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, support_test::WithFolderHints(c.message + "\n", work_));
        EXPECT_EQ(run.out, "");
        // Decisive for the linked rows: emptying "combos.dat" through its link would wipe ab and
        // ba from "dict2.dat".
        EXPECT_EQ(ReadDictionaries(work_), dictionaries);
        EXPECT_EQ(WorkFilesIn(work_), c.workFilesLeft);
        // Opening a dangling link with creation allowed would make its target. The name is
        // relative, so this check comes before leaving the folder.
        EXPECT_FALSE(support_test::Exists("gone.dat"));
        ASSERT_EQ(::chdir(dir().c_str()), 0);
    }
}

}  // namespace
