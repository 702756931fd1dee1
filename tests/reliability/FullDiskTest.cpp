// A disk that really runs out of space or of files while a command writes:
// each failure is its message and exit status 1, with no success text, no
// dictionary byte changed and no half-written work file left behind.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/reliability/support/DirectoryState.h"
#include "tests/reliability/support/TinyDisk.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability_test::FileBytes;
using reliability_test::ReadBytes;
using reliability_test::ReadDictionaries;
using reliability_test::TinyDisk;
using reliability_test::WorkFilesIn;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

constexpr std::uint64_t kPage = 4096;

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Runs a command that must fail with `message` and checks what it leaves.
void ExpectFailure(const TinyDisk& disk, const std::vector<std::string>& args,
                   const std::string& message, const std::set<std::string>& workFilesLeft) {
    auto dictionaries = ReadDictionaries(disk.path());
    support_test::CliRun run = RunCli(disk.path(), args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadDictionaries(disk.path()), dictionaries);
    EXPECT_EQ(WorkFilesIn(disk.path()), workFilesLeft);
}

TEST(FullDisk, WorkFileWritesThatRunOutOfSpace) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> dictionaries;
        std::uint64_t bytesLeft;
        std::vector<std::string> args;
        std::string message;
        std::set<std::string> left;
    };
    const std::map<std::string, std::string> sevens = {{"dict10.dat", "pppppppppp\nssssssssss"}};
    // 100,000 matches make a report of about 500 kB from a 400 kB dictionary.
    const std::map<std::string, std::string> cats = {{"dict3.dat", Repeat("cat\n", 100000)}};
    const Case cases[] = {
        {"no room for the scratch file's 10 bytes",
         cats,
         0,
         {"decode", "228"},
         "Error writing 'temp.$$$'",
         {}},
        {"no room for the scratch file, encode",
         cats,
         0,
         {"encode", "cat"},
         "Error writing 'temp.$$$'",
         {}},
        {"combos.dat fails in its first block",
         sevens,
         kPage,
         {"decode", "7777777777"},
         "Error writing 'combos.dat'",
         {}},
        {"combos.dat fails after 256 kB",
         sevens,
         64 * kPage,
         {"decode", "7777777777"},
         "Error writing 'combos.dat'",
         {}},
        {"combos.dat fails after 3 MB",
         sevens,
         768 * kPage,
         {"decode", "7777777777"},
         "Error writing 'combos.dat'",
         {}},
        {"matches.dat gets no page",
         cats,
         kPage,
         {"decode", "228"},
         "Error writing 'matches.dat'",
         {"combos.dat"}},
        {"matches.dat fails part-way",
         cats,
         40 * kPage,
         {"decode", "228"},
         "Error writing 'matches.dat'",
         {"combos.dat"}},
        {"matches.dat fails part-way, whole report",
         cats,
         40 * kPage,
         {"decode", "--full", "228"},
         "Error writing 'matches.dat'",
         {"combos.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string whyNot;
        auto disk = TinyDisk::Mount(16 << 20, 0, whyNot);
        if (!disk) GTEST_SKIP() << whyNot;
        for (const auto& [name, bytes] : c.dictionaries) WriteFile(*disk / name, bytes);
        ASSERT_TRUE(disk->Fill(c.bytesLeft));
        ExpectFailure(*disk, c.args, c.message, c.left);

        // With the space back, the same command works and cleans up after
        // the failed one.
        disk->Release();
        support_test::CliRun again = RunCli(disk->path(), c.args);
        EXPECT_EQ(again.status, 0) << again.err;
        std::string start = c.args[0] == "encode" ? "cat = 228\n" : "Matche(s) for ";
        EXPECT_EQ(again.out.substr(0, start.size()), start);
        EXPECT_EQ(WorkFilesIn(disk->path()), std::set<std::string>{});
    }
}

TEST(FullDisk, DictionaryAppendThatRunsOutOfSpace) {
    // The dictionary's last page has room for none, some or all but one of
    // the appended bytes; the rest needs a page the disk does not have.
    struct Case {
        std::string file;
        std::size_t sizeBefore;
        std::string word;
        std::string shownName;
    };
    const Case cases[] = {
        {"dict3.dat", kPage, "cat", "Dict3.dat"},
        {"dict3.dat", kPage - 2, "cat", "Dict3.dat"},
        {"Dict3.dat", kPage - 3, "cat", "Dict3.dat"},
        {"DICT10.DAT", 3 * kPage - 6, "typewriter", "Dict10.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " of " + std::to_string(c.sizeBefore) + " bytes");
        std::string whyNot;
        auto disk = TinyDisk::Mount(256 * kPage, 0, whyNot);
        if (!disk) GTEST_SKIP() << whyNot;
        std::string before =
            Repeat(std::string(c.word.size(), 'x') + "\n", 5000).substr(0, c.sizeBefore);
        WriteFile(*disk / c.file, before);
        ASSERT_TRUE(disk->Fill(0));
        ExpectFailure(*disk, {"add", c.word}, "Error writing '" + c.shownName + "'", {});
        EXPECT_EQ(ReadBytes(*disk / c.file), FileBytes{before});

        disk->Release();
        support_test::CliRun again = RunCli(disk->path(), {"add", c.word});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, "The Word '" + c.word + "' Was Successfully Added\n");
        EXPECT_EQ(ReadBytes(*disk / c.file), FileBytes{before + "\n" + c.word});
    }
}

TEST(FullDisk, NoFileLeftToCreate) {
    struct Case {
        const char* name;
        bool staleScratchFile;  // an old "temp.$$$" the staging can reuse
        std::vector<std::string> args;
        int status;
        std::string message;  // standard error, or the start of standard output
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"the scratch file cannot be created",
         false,
         {"decode", "228"},
         1,
         "Error opening 'temp.$$$' for writing",
         {}},
        {"the scratch file cannot be created, encode",
         false,
         {"encode", "cat"},
         1,
         "Error opening 'temp.$$$' for writing",
         {}},
        // The old scratch file is reused and removed; its inode goes to
        // "combos.dat", and the report finds none.
        {"the report cannot be created",
         true,
         {"decode", "228"},
         1,
         "Error opening 'matches.dat' for writing",
         {"combos.dat"}},
        {"an append needs no new file",
         false,
         {"add", "cat"},
         0,
         "The Word 'cat' Was Successfully Added",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string whyNot;
        auto disk = TinyDisk::Mount(256 * kPage, 16, whyNot);
        if (!disk) GTEST_SKIP() << whyNot;
        WriteFile(*disk / "dict3.dat", "bat\ncat");
        if (c.staleScratchFile) WriteFile(*disk / "temp.$$$", "stale");
        ASSERT_TRUE(disk->UseUpInodes());
        if (c.status == 1) {
            ExpectFailure(*disk, c.args, c.message, c.left);
            continue;
        }
        support_test::CliRun run = RunCli(disk->path(), c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.message + "\n");
        EXPECT_EQ(ReadFile(*disk / "dict3.dat"), "bat\ncat\ncat");
    }
}

class FullStandardOutput : public support_test::WorkDirTest {};

TEST_F(FullStandardOutput, IsAFailureAfterTheCommandsWork) {
    // The command's work is done (and an added word synced) before the
    // report is printed, so a full terminal loses only the report.
    WriteFile("dict3.dat", "bat\ncat");
    struct Case {
        std::vector<std::string> args;
        std::string dictionaryAfter;
    };
    const Case cases[] = {
        {{"decode", "228"}, "bat\ncat"},
        {{"decode", "--full", "228"}, "bat\ncat"},
        {{"encode", "cat"}, "bat\ncat"},
        {{"add", "act"}, "bat\ncat\nact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        support_test::CliRun run = RunCli(dir(), c.args, {"/dev/full", 20});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Error writing standard output\n");
        EXPECT_EQ(ReadFile("dict3.dat"), c.dictionaryAfter);
        EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
    }
}

}  // namespace

namespace {

TEST_F(FullStandardOutput, HelpAndVersionFailLikeEveryOtherOutput) {
    // A full device, then no standard output at all.
    for (bool closed : {false, true}) {
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"--help"}, {"--version"}, {"decode", "--help"}}) {
            support_test::CliOptions options;
            options.closedStdout = closed;
            if (!closed) options.stdoutPath = "/dev/full";
            support_test::CliRun run = RunCli(dir(), args, options);
            EXPECT_EQ(run.status, 1) << args[0] << (closed ? ", closed" : ", full");
            EXPECT_EQ(run.err, "Error writing standard output\n") << args[0];
        }
    }
}

}  // namespace
