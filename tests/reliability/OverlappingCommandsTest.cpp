// Commands that overlap in one folder: two windows, two terminals, a script
// running lurovan-cli in parallel. They run one after another, each holding
// the folder's lock; one that has to wait says so after about a second.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "commands/AddWordCommand.h"
#include "platform/FileDescriptor.h"
#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

using platform::CString;

using commands::AddWordEntry;
using commands::AddWordResult;

namespace {

using reliability_test::WorkFilesIn;
using support_test::CliChild;
using support_test::CliRun;
using support_test::ReadFile;
using support_test::StartCli;
using support_test::WaitCli;
using support_test::WriteFile;

const std::string kRule(51, '-');
const std::string kWaiting = "lurovan-cli: waiting for another command in this folder to finish\n";

// With WNOHANG, waitpid returns 0 only while the child exists and has not ended. A child that has
// ended yields its pid and is reaped by this very call, so a later wait on it would find no status
// to collect.
bool Running(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

// Splits a dictionary's text at its line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // The text after the last line end is kept even when empty: "\nab" gives "" and "ab", and an
    // empty text gives one empty line, so the result is never an empty vector.
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

class OverlappingCommandsTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        // The text has no final line end, so an add has to write one before its word. The empty
        // dict5.dat is the other case, where no word comes before the first append.
        WriteFile("dict3.dat", "bat\ncat\nact\nthe\ntie\nvid");
        WriteFile("dict5.dat", "");
    }
};

TEST_F(OverlappingCommandsTest, ACommandWaitsForTheFoldersLockAndSaysSo) {
    // O_CLOEXEC matters here: a flock lock lasts until every copy of its descriptor is closed, so
    // a child that inherited this one would keep the folder locked after the close below.
    int folder = ::open(dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    CliChild add = StartCli(dir(), {"add", "dog"});
    CliChild decode = StartCli(dir(), {"decode", "228"});
    // Longer than the second or so after which a waiting command speaks, so both have printed
    // their message before the lock is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(Running(add.pid));
    EXPECT_TRUE(Running(decode.pid));
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat\nact\nthe\ntie\nvid") << "nothing done yet";
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
    ::close(folder);  // releases the lock
    // Either command may get the lock first. The report is the same both ways, since "dog" does
    // not match 228.
    CliRun added = WaitCli(add, 20);
    CliRun decoded = WaitCli(decode, 20);
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.err, kWaiting);
    EXPECT_EQ(added.out, "The Word 'dog' Was Successfully Added\n");
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.err, kWaiting);
    EXPECT_EQ(decoded.out, "Matche(s) for 228...\n" + kRule + "\nact\nbat\ncat\n\n");
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat\nact\nthe\ntie\nvid\ndog");

    // Free at once: no message.
    CliRun run = support_test::RunCli(dir(), {"encode", "dog"});
    EXPECT_EQ(run.err, "");
}

TEST_F(OverlappingCommandsTest, TwentyAddsAtOnceKeepEveryWordOnce) {
    std::vector<std::string> words;
    // Makes "aaaaz", "bbbbz" and so on to "ttttz": five letters each, so all go to dict5.dat, and
    // already in sorted order for the comparison at the end.
    for (char a = 'a'; words.size() < 20; ++a) words.push_back(std::string(4, a) + "z");
    std::vector<CliChild> children;
    for (const std::string& word : words) children.push_back(StartCli(dir(), {"add", word}));
    for (std::size_t i = 0; i < children.size(); ++i) {
        CliRun run = WaitCli(children[i], 60);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "The Word '" + words[i] + "' Was Successfully Added\n");
    }
    std::vector<std::string> lines = Lines(ReadFile("dict5.dat"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "") << "the file was empty before its first append";
    lines.erase(lines.begin());
    // The order in which the adds got the lock is not fixed, so the lines are sorted first. A
    // lost, doubled or torn word would still make the lists differ.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, words);
}

TEST_F(OverlappingCommandsTest, ParallelDecodesEachPrintTheirOwnReport) {
    // The two reports have no word in common, so a decode that picked up another's work files
    // would show it.
    const std::string report228 = "Matche(s) for 228...\n" + kRule + "\nact\nbat\ncat\n\n";
    const std::string report843 = "Matche(s) for 843...\n" + kRule + "\nthe\ntie\nvid\n\n";
    std::vector<CliChild> children;
    for (int i = 0; i < 16; ++i) {
        children.push_back(StartCli(dir(), {"decode", i % 2 == 0 ? "228" : "843"}));
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        CliRun run = WaitCli(children[i], 60);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, i % 2 == 0 ? report228 : report843) << "decode " << i;
    }
    EXPECT_EQ(WorkFilesIn(dir()), std::set<std::string>{});
}

// Another program appends to the dictionary, taking no lock, between the
// add's look at the file's end and its write.
class IntrudingWriter : public platform::FileFaults {
  public:
    bool OpenFails(const std::string&, bool) override { return false; }
    void Opened(int fd, const std::string& path) override {
        if (path == "dict3.dat") dictionary_ = fd;
    }
    // Forgets the descriptor at its close, because the system may give the same number to the next
    // file opened.
    void Closed(int fd) override {
        if (fd == dictionary_) dictionary_ = -1;
    }
    std::size_t WriteAllowance(int fd, std::size_t count) override {
        if (fd == dictionary_ && !done_) {
            // Set before the write, so the intrusion happens once even if the add writes in
            // several pieces.
            done_ = true;
            int other = ::open("dict3.dat", O_WRONLY | O_APPEND | O_CLOEXEC);
            EXPECT_EQ(::write(other, "\nelk", 4), 4);
            ::close(other);
        }
        return count;
    }

  private:
    int dictionary_ = -1;
    bool done_ = false;
};

TEST_F(OverlappingCommandsTest, AnAppendNeverOverwritesAnotherWritersWord) {
    IntrudingWriter intruder;
    // The hook is a global of this process, so the add is called directly and not through
    // lurovan-cli. It is cleared before the assertion, which may leave the function while the
    // pointer still refers to a local object.
    platform::fileFaults = &intruder;
    AddWordResult result = AddWordEntry(CString("owl"));
    platform::fileFaults = nullptr;
    ASSERT_TRUE(result.status.ok()) << result.status.message();
    // The file grows from 23 to 27 bytes under the add. A write at the old end, offset 23, would
    // have replaced "\nelk" with "\nowl".
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat\nact\nthe\ntie\nvid\nelk\nowl");
}

}  // namespace
