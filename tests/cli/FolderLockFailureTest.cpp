// A command whose wait for the folder's lock fails (the test holds the lock,
// and the blocking flock fails as with ENOLCK) does not run: it says why and
// ends with status 1, having printed and written nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/cli/RunCli.h"
#include "tests/support/Faults.h"

namespace {

using support_test::ReadFile;
using support_test::WriteFile;

class FolderLockFailureTest : public support_test::FaultyWorkDirTest {};

TEST_F(FolderLockFailureTest, AFailedWaitFailsTheCommand) {
    WriteFile("dict3.dat", "bat\ncat");
    int held = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    support_test::fault::SetLockWaitError(ENOLCK);
    const std::vector<std::vector<std::string>> commands = {
        {"decode", "228"}, {"encode", "cat"}, {"add", "act"}};
    for (const std::vector<std::string>& command : commands) {
        cli_test::CliRun run = cli_test::RunCli(command);
        EXPECT_EQ(run.status, 1) << command[0];
        EXPECT_EQ(run.out, "") << command[0];
        EXPECT_EQ(run.err,
                  "lurovan-cli: waiting for another command in this folder to finish\n"
                  "lurovan-cli: Cannot wait for the other command in this folder: " +
                      std::string(std::strerror(ENOLCK)) + "\n")
            << command[0];
    }
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat");
    ::close(held);
    // With the lock free the same commands run.
    EXPECT_EQ(cli_test::RunCli({"decode", "228"}).status, 0);
}

}  // namespace
