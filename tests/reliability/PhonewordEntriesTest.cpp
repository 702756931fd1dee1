// Entries of spell and read that no person would type: a line of megabytes
// in the middle of a batch through a pipe. The lines around it are
// answered, the long one is refused in one short line, and memory does not
// grow with it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability::CliRun;
using reliability::RunCli;

class PhonewordEntriesTest : public testing_support::WorkDirTest {
  protected:
    // `read -` with `before`, a line of `longLine` bytes of `fill` and
    // `after` written to its standard input through a pipe.
    CliRun ReadThroughPipe(const std::string& before, std::size_t longLine, char fill,
                           const std::string& after) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
        std::thread writer([&] {
            auto put = [&](const char* data, std::size_t size) {
                while (size > 0) {
                    ssize_t wrote = ::write(pipe[1], data, size);
                    if (wrote <= 0) return false;
                    data += wrote;
                    size -= static_cast<std::size_t>(wrote);
                }
                return true;
            };
            const std::string chunk(1 << 16, fill);
            bool going = put(before.data(), before.size());
            for (std::size_t left = longLine; going && left > 0;) {
                std::size_t size = std::min(left, chunk.size());
                going = put(chunk.data(), size);
                left -= size;
            }
            if (going) going = put("\n", 1) && put(after.data(), after.size());
            ::close(pipe[1]);
        });
        reliability::CliOptions options;
        options.stdinFd = pipe[0];
        CliRun run = RunCli(dir(), {"read", "-"}, options);
        ::close(pipe[0]);
        writer.join();
        return run;
    }
};

TEST_F(PhonewordEntriesTest, AMegabyteLineInABatchIsRefusedAndTheOthersAnswered) {
    const std::string before = "1-800-GOT-JUNK\n";
    const std::string after = "1-800-FLOWERS\n";
    CliRun baseline = ReadThroughPipe(before, 10, '7', after);
    ASSERT_EQ(baseline.status, 0) << baseline.err;
    // Digits, letters, blanks: a line of each, 64 MiB long.
    for (char fill : {'7', 'A', ' '}) {
        CliRun run = ReadThroughPipe(before, std::size_t{64} << 20, fill, after);
        std::string label = std::string("a line of '") + fill + "'";
        EXPECT_EQ(run.status, 2) << label << ": " << run.err.substr(0, 200);
        EXPECT_EQ(run.out, "1-800-468-5865\n1-800-3569377\n") << label;
        EXPECT_EQ(run.err, "lurovan-cli: '" + std::string(40, fill) +
                               "...' is too long to be a phone number (more than 256 characters)\n")
            << label << ": " << run.err.substr(0, 200);
        EXPECT_LT(run.peakRssKiB, baseline.peakRssKiB + 8 * 1024)
            << label << ": baseline " << baseline.peakRssKiB << " KiB";
    }
}

}  // namespace
