// Work files left behind by an earlier run, of every size up to far larger
// than any the program writes (sparse, so they take no disk), in either
// letter case: the next command empties them, gives the report it gives in
// an empty folder, and leaves none of them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability_test::WorkFilesIn;
using support_test::Exists;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

// Bytes that could pass for a work file's own: combinations that are in
// the dictionary, a report, digits for the scratch file.
std::string StaleBytes(const std::string& name, std::size_t size) {
    std::string pattern = name.find("combos") != std::string::npos ? "cat\r\nbat\r\n"
                          : name.find("matches") != std::string::npos
                              ? "Matche(s) for 999...\r\ncat\r\n"
                              : "2289999999";
    std::string bytes;
    while (bytes.size() < size) bytes += pattern;
    bytes.resize(size);
    return bytes;
}

// A file of `size` bytes that is a hole but for a tail of stale bytes.
void WriteSparse(const std::string& name, off_t size) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(::ftruncate(fd, size), 0) << name;
    std::string tail = StaleBytes(name, 4096);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size - 4096), 4096) << name;
    ASSERT_EQ(::close(fd), 0);
}

class StaleWorkFilesTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        WriteFile("dict3.dat", "act\ndog");
        WriteFile("dict10.dat", "typewriter");
    }
    // The outputs of decode and encode in this folder without stale files.
    static std::vector<std::string> FreshOutputs() {
        return {
            "Matche(s) for "
            "228...\r\n---------------------------------------------------\r\nact\r\n",
            "Matche(s) for 8973974837...\r\n---------------------------------------------------\r\n"
            "typewriter\r\n",
            "cat = 228"};
    }
    static void ExpectFreshOutputs(const std::string& dir) {
        const std::vector<std::vector<std::string>> commands = {{"decode", "--raw", "228"},
                                                                {"decode", "--raw", "8973974837"},
                                                                {"encode", "--raw", "cat"}};
        for (std::size_t i = 0; i < commands.size(); ++i) {
            support_test::CliRun run = RunCli(dir, commands[i]);
            EXPECT_EQ(run.status, 0) << commands[i][2] << ": " << run.err;
            EXPECT_EQ(run.out, FreshOutputs()[i]) << commands[i][2];
            EXPECT_EQ(WorkFilesIn(dir), std::set<std::string>{}) << commands[i][2];
        }
    }
};

TEST_F(StaleWorkFilesTest, OfEverySizeAndEitherCase) {
    const std::size_t sizes[] = {0, 1, 9, 10, 11, 12, 4095, 4096, 4097, (1u << 20) + 1, 13u << 20};
    const std::vector<std::vector<std::string>> spellings = {
        {"temp.$$$", "combos.dat", "matches.dat"}, {"TEMP.$$$", "Combos.Dat", "MATCHES.DAT"}};
    for (const auto& names : spellings) {
        for (std::size_t size : sizes) {
            SCOPED_TRACE(names[0] + " and the others of " + std::to_string(size) + " bytes");
            for (const std::string& name : names) WriteFile(name, StaleBytes(name, size));
            ExpectFreshOutputs(dir());
            // Only the first command met them; each later one ran in a clean folder.
            for (const std::string& name : names) EXPECT_FALSE(Exists(name)) << name;
        }
    }
}

TEST_F(StaleWorkFilesTest, FarLargerThanAnyTheProgramWrites) {
    // 64 GiB each, against the program's largest of 12,582,912 bytes.
    const off_t huge = off_t{64} << 30;
    for (const char* name : {"temp.$$$", "combos.dat", "matches.dat"}) WriteSparse(name, huge);
    ExpectFreshOutputs(dir());
}

TEST_F(StaleWorkFilesTest, AFailedDecodeRemovesOnlyItsOwnCombinations) {
    // With the dictionary missing, the decode's own "combos.dat" (which
    // replaced the stale one) is removed, and the stale report is not
    // touched.
    WriteFile("combos.dat", StaleBytes("combos.dat", 5000));
    WriteFile("matches.dat", StaleBytes("matches.dat", 5000));
    support_test::CliRun run = RunCli(dir(), {"decode", "2345"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, support_test::WithFolderHints("Missing Dictionary Files\n", dir()));
    EXPECT_FALSE(Exists("combos.dat"));
    EXPECT_EQ(ReadFile("matches.dat"), StaleBytes("matches.dat", 5000));
}

}  // namespace
