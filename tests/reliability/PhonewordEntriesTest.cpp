// Entries of spell and read that no person would type: a line of megabytes
// in the middle of a batch through a pipe (the lines around it are
// answered, the long one is refused in one short line, and memory does not
// grow with it), and bytes a message must not hand to the terminal raw.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using support_test::CliRun;
using support_test::RunCli;

class PhonewordEntriesTest : public support_test::WorkDirTest {
  protected:
    // `read -` with `before`, a line of `longLine` bytes of `fill` (none
    // for 0) and `after` written to its standard input through a pipe.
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
            if (going && longLine > 0) going = put("\n", 1);
            if (going) put(after.data(), after.size());
            ::close(pipe[1]);
        });
        support_test::CliOptions options;
        options.stdinFd = pipe[0];
        options.measurePeakMemory = true;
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
    ASSERT_GT(baseline.peakRssKiB, 0) << "no peak memory measured";
    // Digits, letters, blanks: a line of each, 64 MiB long.
    for (char fill : {'7', 'A', ' '}) {
        CliRun run = ReadThroughPipe(before, std::size_t{64} << 20, fill, after);
        std::string label = std::string("a line of '") + fill + "'";
        EXPECT_EQ(run.status, 2) << label << ": " << run.err.substr(0, 200);
        EXPECT_EQ(run.out, "1-800-468-5865\n1-800-356-9377\n") << label;
        EXPECT_EQ(run.err, "lurovan-cli: '" + std::string(40, fill) +
                               "...' is too long to be a phone number (more than 256 characters)\n")
            << label << ": " << run.err.substr(0, 200);
        EXPECT_LT(run.peakRssKiB, baseline.peakRssKiB + 8 * 1024)
            << label << ": baseline " << baseline.peakRssKiB << " KiB";
    }
}

// Each message quotes its entry whole, a multibyte character as one, every
// control byte and every byte that is no UTF-8 as a visible escape: the
// messages together hold no byte below 0x20 but their line ends.
TEST_F(PhonewordEntriesTest, MessagesQuoteEntriesSafely) {
    using namespace std::string_literals;
    struct Case {
        std::string entry;
        std::string message;
    };
    const Case cases[] = {
        {"1-800\0FLOWERS"s,
         "'1-800\\x00FLOWERS' is not a phone number: '\\x00' has no place in one"},
        {"\x1B[2J1-800", "'\\x1B[2J1-800' is not a phone number: '\\x1B' has no place in one"},
        {"1-800-caf\xC3\xA9",
         "'1-800-caf\xC3\xA9' is not a phone number: '\xC3\xA9' has no place in one"},
        {"1-800-\xE2\x82\xAC"
         "5",
         "'1-800-\xE2\x82\xAC"
         "5' is not a phone number: '\xE2\x82\xAC' has no "
         "place in one"},
        {"1-800-\xC2\x9B"
         "1m",
         "'1-800-\\xC2\\x9B1m' is not a phone number: '\\xC2\\x9B' has no place in one"},
        {"1-800-\xFFX\x7F",
         "'1-800-\\xFFX\\x7F' is not a phone number: '\\xFF' has no place in one"},
        // An overlong form, a surrogate, a character cut short.
        {"1-800-\xC0\xAF\xED\xA0\x80\xE2\x82",
         "'1-800-\\xC0\\xAF\\xED\\xA0\\x80\\xE2\\x82' is not a phone number: '\\xC0' has no place "
         "in one"},
        {"1-800-GOT\\JUNK",
         "'1-800-GOT\\\\JUNK' is not a phone number: '\\\\' has no place in one"},
        {"\a\b\f\v", "'\\x07\\x08\\x0C\\x0B' is not a phone number: '\\x07' has no place in one"},
        {"1-800-MATTRESS\tCO",
         "'1-800-MATTRESS\\x09CO' is longer than the number: SCO not dialled"},
    };
    std::string input, expected;
    for (const Case& c : cases) {
        input += c.entry + "\n";
        expected += "lurovan-cli: " + c.message + "\n";
    }
    CliRun run = ReadThroughPipe(input, 0, ' ', "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, expected);
    for (char c : run.err)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

}  // namespace
