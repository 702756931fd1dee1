// A working folder that allows no file to be created or written: a tmpfs
// remounted read-only, which stops root as well as anyone. Every command
// fails at its first write with its message and exit status 1, and nothing
// in the folder changes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/reliability/support/DirectoryState.h"
#include "tests/reliability/support/TinyDisk.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability_test::ReadBytes;
using reliability_test::ReadDictionaries;
using reliability_test::TinyDisk;
using reliability_test::WorkFilesIn;
using support_test::RunCli;
using support_test::WriteFile;

TEST(ReadOnlyFolder, EveryCommandFailsAndNothingChanges) {
    struct Case {
        const char* name;
        bool staleWorkFiles;  // old work files lie in the folder
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {"decode", false, {"decode", "228"}, "Error opening 'temp.$$$' for writing"},
        {"decode over old work files",
         true,
         {"decode", "228"},
         "Error opening 'temp.$$$' for writing"},
        {"encode", false, {"encode", "cat"}, "Error opening 'temp.$$$' for writing"},
        {"add", false, {"add", "act"}, "Missing Dictionary Files"},
        {"add beside old work files", true, {"add", "act"}, "Missing Dictionary Files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string whyNot;
        auto disk = TinyDisk::Mount(64 << 10, 0, whyNot);
        if (!disk) GTEST_SKIP() << whyNot;
        WriteFile(*disk / "dict3.dat", "bat\ncat");
        if (c.staleWorkFiles) {
            for (const char* name : {"temp.$$$", "combos.dat", "matches.dat"}) {
                WriteFile(*disk / name, std::string("old ") + name);
            }
        }
        ASSERT_TRUE(disk->RemountReadOnly());
        auto dictionaries = ReadDictionaries(disk->path());
        std::set<std::string> workFiles = WorkFilesIn(disk->path());

        support_test::CliRun run = RunCli(disk->path(), c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, support_test::WithFolderHints(c.message + "\n", disk->path()));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadDictionaries(disk->path()), dictionaries);
        EXPECT_EQ(WorkFilesIn(disk->path()), workFiles);
        if (c.staleWorkFiles) {
            EXPECT_EQ(ReadBytes(*disk / "temp.$$$"), reliability_test::FileBytes{"old temp.$$$"});
        }
    }
}

}  // namespace
