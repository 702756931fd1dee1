// A command interrupted by SIGINT, SIGTERM or SIGHUP removes the work files
// it made, and only those, and ends with status 128 + the signal; one whose
// output has no reader left ("| head") removes them and ends quietly.
//
// The decode of 7777777777 against a dictionary holding all its 1,048,576
// spellings keeps "combos.dat" for a while and writes a report of 11.5 MB;
// a test stops the program the moment a work file appears, or while it is
// blocked writing the report to a pipe nobody reads.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability_test::ReadDictionaries;
using reliability_test::WorkFilesIn;
using support_test::CliOptions;
using support_test::CliRun;
using support_test::Exists;
using support_test::ReadFile;
using support_test::StartCli;
using support_test::WaitCli;
using support_test::WriteFile;

class InterruptedCommandsTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        std::string words;
        words.reserve(11u << 20);
        for (unsigned n = 0; n < (1u << 20); ++n) {
            if (n != 0) words += '\n';
            for (int digit = 9; digit >= 0; --digit) words += "pqrs"[(n >> (2 * digit)) & 3];
        }
        WriteFile("dict10.dat", words);
        WriteFile("dict3.dat", "bat\ncat");
    }

    // Waits until a file named `name` is made in the folder.
    bool WaitForCreation(int watch, const std::string& name) {
        char buffer[4096] __attribute__((aligned(__alignof__(inotify_event))));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{watch, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            ssize_t got = ::read(watch, buffer, sizeof buffer);
            for (char* p = buffer; got > 0 && p < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len > 0 && name == event->name) return true;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return false;
    }

    // Starts decode --full 7777777777 with its standard output into a new
    // pipe; `reader` gets the pipe's read end, the write end is the child's
    // alone.
    void StartFullDecodeIntoPipe(support_test::CliChild* child, int* reader) {
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        CliOptions options;
        options.stdoutFd = pipe[1];
        *child = StartCli(dir(), {"decode", "--full", "7777777777"}, options);
        ::close(pipe[1]);
        *reader = pipe[0];
    }

    static bool Stop(pid_t pid) {
        int status = 0;
        return ::kill(pid, SIGSTOP) == 0 && ::waitpid(pid, &status, WUNTRACED) == pid &&
               WIFSTOPPED(status);
    }
};

TEST_F(InterruptedCommandsTest, SignalsDuringADecodeRemoveItsWorkFilesOnly) {
    const auto dictionaries = ReadDictionaries(dir());
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // A report left behind by an earlier decode: the command makes it its
        // own only when it empties it.
        WriteFile("matches.dat", "stale");
        int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, dir().c_str(), IN_CREATE), 0);
        support_test::CliChild child = StartCli(dir(), {"decode", "7777777777"});
        ASSERT_TRUE(WaitForCreation(watch, "combos.dat"));
        ASSERT_TRUE(Stop(child.pid));
        ::close(watch);
        // Stopped in the middle of the command.
        ASSERT_TRUE(Exists("combos.dat")) << "the decode was over before it could be stopped";
        const bool staleKept = ReadFile("matches.dat") == "stale";
        ::kill(child.pid, signal);
        ::kill(child.pid, SIGCONT);
        CliRun run = WaitCli(child);
        EXPECT_EQ(run.status, 128 + signal);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(WorkFilesIn(dir()),
                  staleKept ? std::set<std::string>{"matches.dat"} : std::set<std::string>{});
        if (staleKept) {
            EXPECT_EQ(ReadFile("matches.dat"), "stale");
        }
        EXPECT_EQ(ReadDictionaries(dir()), dictionaries);
        ::unlink("matches.dat");
    }
    // The folder works as before.
    EXPECT_EQ(support_test::RunCli(dir(), {"decode", "228"}).status, 0);
}

TEST_F(InterruptedCommandsTest, ASignalWhileTheReportIsWrittenRemovesIt) {
    support_test::CliChild child;
    int reader = -1;
    ASSERT_NO_FATAL_FAILURE(StartFullDecodeIntoPipe(&child, &reader));
    // Nothing reads the pipe: the program blocks once the report is made.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(Exists("matches.dat") && !Exists("combos.dat")) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(Exists("matches.dat"));
    ::kill(child.pid, SIGTERM);
    CliRun run = WaitCli(child);
    ::close(reader);
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

TEST_F(InterruptedCommandsTest, AReaderThatGoesAwayEndsTheCommandQuietly) {
    // decode --full 7777777777 | head -c 100
    support_test::CliChild child;
    int reader = -1;
    ASSERT_NO_FATAL_FAILURE(StartFullDecodeIntoPipe(&child, &reader));
    std::string head(100, '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        ssize_t n = ::read(reader, head.data() + got, head.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(reader);
    CliRun run = WaitCli(child);
    EXPECT_EQ(head.substr(0, 28), "Matche(s) for 7777777777...\n");
    EXPECT_EQ(run.status, 128 + SIGPIPE);
    EXPECT_EQ(run.err, "") << "no message";
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

}  // namespace
