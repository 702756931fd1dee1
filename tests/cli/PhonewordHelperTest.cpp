// spell and read run in the phoneword helper, which lurovan-cli becomes by
// exec: one process, holding one C++ runtime at a time. The helper has its
// own linked in, as lurovan-cli has, and loads no shared one; a number only
// the phone-number library places, or a batch, it hands over by exec to
// the full helper, which loads the shared runtime, and the answers are the
// full helper's own. Each helper runs only a whole request of its own
// version, refusing anything else in one line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/PhonewordRequestFormat.h"
#include "tests/support/CliProcess.h"
#include "tests/support/ShippedDictionaries.h"
#include "tests/support/WorkDir.h"

namespace {

using support_test::CliOptions;
using support_test::CliRun;
using support_test::RunCli;
using support_test::WriteFile;

constexpr const char* kLocale = "en_US.UTF-8";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : path;
}

class PhonewordHelperTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support_test::CopyDictionaries(LUROVAN_DICTIONARY_DIR));
    }
};

cli::PhonewordRequest ReadFlowers() {
    cli::PhonewordRequest request;
    request.verb = cli::PhonewordVerb::kRead;
    request.entries = {"1-800-FLOWERS"};
    return request;
}

void SetNumber(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST_F(PhonewordHelperTest, TheHelperRunsOnlyAWholeRequestOfItsVersion) {
    for (const std::string helper : {LUROVAN_HELPER_PATH, LUROVAN_FULL_HELPER_PATH}) {
        SCOPED_TRACE(helper);
        const std::string request = cli::WritePhonewordRequest(ReadFlowers());
        std::string newer = request;
        SetNumber(newer, 8, cli::kPhonewordRequestVersion + 1);
        const std::string byHand =
            "lurovan-cli-phonewords: runs spell and read for lurovan-cli, which hands it the "
            "command; run 'lurovan-cli spell' or 'lurovan-cli read'";
        struct Case {
            const char* name;
            std::vector<std::string> args;
            std::string input;  // standard input, descriptor 0
            int status;
            std::string out, err;
        };
        const Case cases[] = {
            {"no arguments", {}, request, 1, "", byHand},
            {"no descriptor", {"--request"}, request, 1, "", byHand},
            {"not a descriptor", {"--request", "0x"}, request, 1, "", byHand},
            {"more arguments", {"--request", "0", "read"}, request, 1, "", byHand},
            {"a descriptor not open",
             {"--request", "9"},
             request,
             1,
             "",
             "lurovan-cli: cannot run the phoneword commands: cannot read the phoneword request: "
             "Bad file descriptor"},
            {"no request",
             {"--request", "0"},
             "1-800-FLOWERS\n",
             1,
             "",
             "lurovan-cli: cannot run the phoneword commands: what it was handed is no phoneword "
             "request"},
            {"a request cut short",
             {"--request", "0"},
             request.substr(0, request.size() - 1),
             1,
             "",
             "lurovan-cli: cannot run the phoneword commands: the phoneword request is damaged: "
             "its body has " +
                 std::to_string(request.size() - 17) + " bytes, not " +
                 std::to_string(request.size() - 16)},
            {"a request of another version",
             {"--request", "0"},
             newer,
             1,
             "",
             "lurovan-cli: cannot run the phoneword commands: " + RealPath(helper) +
                 " is of version " + std::to_string(cli::kPhonewordRequestVersion) +
                 ", and this program needs version " +
                 std::to_string(cli::kPhonewordRequestVersion + 1)},
            {"a whole request", {"--request", "0"}, request, 0, "1-800-356-9377\n", ""},
        };
        for (const Case& c : cases) {
            WriteFile("request", c.input);
            CliRun run =
                RunCli(".", c.args, {.locale = kLocale, .inputPath = "request", .program = helper});
            EXPECT_EQ(run.status, c.status) << c.name;
            EXPECT_EQ(run.out, c.out) << c.name;
            EXPECT_EQ(run.err, c.err.empty() ? "" : c.err + "\n") << c.name;
        }
    }
}

TEST_F(PhonewordHelperTest, TheHelperAnswersAsTheFullHelperDoes) {
    // Each command as lurovan-cli runs it, through the helper (which hands
    // some over), and with the full helper named in its place, running all.
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        bool merged = false;  // standard error into standard output
    };
    const Case cases[] = {
        {{"read", "1-800-FLOWERS", "1-800-MATTRESS"}, "", 0},
        {{"spell", "--top", "3", "1-800-356-9377", "0800-356-9377"}, "", 0},
        {{"spell", "--count", "--keep", "4", "18003569377"}, "", 0},
        {{"spell", "--top", "2", "--json", "1-800-356-9377", "1-8!"}, "", 2},
        // Numbers the number plan file leaves to the library, among others:
        // handed over, each entry answered once, in order.
        {{"read", "1-800-FLOWERS", "+54-9-11-2345-6789", "1-800-MATTRESS"}, "", 0, true},
        {{"read", "--json", "+54-9-11-2345-6789", "1-800-FLOWERS"}, "", 0},
        {{"spell", "--top", "2", "1-800-356-9377", "x1", "+54-9-11-2345-6789"}, "", 0, true},
        // A region only the library can tell.
        {{"spell", "--region", "USA", "1-800-356-9377"}, "", 2},
        // Batches, handed over at once.
        {{"spell", "--top", "2", "-"}, "1-800-356-9377\n+54-9-11-2345-6789\n", 0},
        {{"read", "-"}, "1-800-FLOWERS\n\n+\n", 2},
    };
    const std::string full = "LUROVAN_PHONEWORD_HELPER=" + std::string(LUROVAN_FULL_HELPER_PATH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        CliOptions options{.locale = kLocale, .input = c.input, .mergeStderr = c.merged};
        const CliRun helped = RunCli(".", c.args, options);
        options.environment = {full};
        const CliRun alone = RunCli(".", c.args, options);
        EXPECT_EQ(alone.status, c.status) << alone.err;
        EXPECT_FALSE(alone.out.empty() && alone.err.empty());
        EXPECT_EQ(helped.status, alone.status);
        EXPECT_EQ(helped.out, alone.out);
        EXPECT_EQ(helped.err, alone.err);
    }
}

// The dynamic loader's account of one lurovan-cli run: the process (one
// id), the programs it ran in turn, and the shared objects loaded, split
// where control passes to a program: first what the program started with,
// then what it loaded while it ran together with what the next program
// started with, and so on.
struct LoaderTrace {
    std::set<std::string> processes;
    std::vector<std::string> programs;  // "initialize program: PATH"
    // "file=NAME [0];  needed by PATH [0]", "... dynamically loaded by PATH [0]"
    std::vector<std::vector<std::string>> loads{1};
};

LoaderTrace Trace(const std::vector<std::string>& args) {
    CliRun run = RunCli(".", args, {.locale = kLocale, .environment = {"LD_DEBUG=files"}});
    EXPECT_EQ(run.status, 0) << run.err;
    LoaderTrace trace;
    for (const std::string& line : Lines(run.err)) {
        const std::size_t colon = line.find(":\t");
        if (colon == std::string::npos) continue;
        const std::size_t start = line.find_first_not_of(' ');
        trace.processes.insert(line.substr(start, colon - start));
        const std::string what = line.substr(colon + 2);
        if (what.starts_with("initialize program: "))
            trace.programs.push_back(what.substr(std::string("initialize program: ").size()));
        if (what.starts_with("transferring control: ")) trace.loads.emplace_back();
        if (what.starts_with("file=") && (what.find("needed by") != std::string::npos ||
                                          what.find("dynamically loaded by") != std::string::npos))
            trace.loads.back().push_back(what);
    }
    return trace;
}

std::size_t CountHolding(const std::vector<std::string>& lines, const std::string& part) {
    std::size_t count = 0;
    for (const std::string& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

TEST_F(PhonewordHelperTest, SpellAndReadRunInOneProcessWithOneCxxRuntime) {
    const std::string cli = LUROVAN_CLI_PATH;
    const std::string helper = LUROVAN_HELPER_PATH;
    const std::string full = LUROVAN_FULL_HELPER_PATH;
    // Numbers the number plan file places: the helper alone, which needs
    // no shared C++ runtime and loads nothing as it runs.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"read", "1-800-FLOWERS"},
          std::vector<std::string>{"spell", "--top", "1", "1-800-356-9377"}}) {
        SCOPED_TRACE(args[0]);
        const LoaderTrace trace = Trace(args);
        EXPECT_EQ(trace.processes.size(), 1u);
        EXPECT_EQ(trace.programs, (std::vector<std::string>{cli, helper}));
        ASSERT_EQ(trace.loads.size(), 3u);
        EXPECT_EQ(CountHolding(trace.loads[0], "file=libstdc++.so.6 [0];  needed by " + cli), 0u);
        EXPECT_EQ(CountHolding(trace.loads[1], "file=libstdc++.so.6 [0];  needed by " + helper),
                  0u);
        for (const std::vector<std::string>& loads : trace.loads)
            EXPECT_EQ(CountHolding(loads, "dynamically loaded by"), 0u);
    }
    // Numbers the number plan file leaves to the library, which the number
    // plan module places.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"read", "+54-9-11-2345-6789"},
          std::vector<std::string>{"spell", "--top", "1", "+54-9-11-2345-6789"}}) {
        SCOPED_TRACE(args[0]);
        const LoaderTrace trace = Trace(args);
        // One process: lurovan-cli, then the helper in its place, then the
        // full helper in the helper's.
        EXPECT_EQ(trace.processes.size(), 1u);
        EXPECT_EQ(trace.programs, (std::vector<std::string>{cli, helper, full}));
        ASSERT_EQ(trace.loads.size(), 4u);
        // lurovan-cli and the helper need no shared C++ runtime, and load
        // nothing as they run.
        EXPECT_EQ(CountHolding(trace.loads[0], "file=libstdc++.so.6 [0];  needed by " + cli), 0u);
        EXPECT_EQ(CountHolding(trace.loads[1], "file=libstdc++.so.6 [0];  needed by " + helper),
                  0u);
        EXPECT_EQ(CountHolding(trace.loads[1], "dynamically loaded by"), 0u);
        EXPECT_EQ(CountHolding(trace.loads[2], "dynamically loaded by"), 0u);
        // The full helper starts with the shared runtime, once, and loads
        // the number plan module, which brings no other.
        EXPECT_EQ(CountHolding(trace.loads[2], "file=libstdc++.so"), 1u);
        EXPECT_EQ(CountHolding(trace.loads[2], "file=libstdc++.so.6 [0];  needed by " + full), 1u);
        EXPECT_EQ(
            CountHolding(trace.loads[3], "lurovan-cli-numberplan.so [0];  dynamically loaded"), 1u);
        EXPECT_EQ(CountHolding(trace.loads[3], "libstdc++"), 0u);
    }
    // A decode runs in lurovan-cli alone, which needs no C++ runtime.
    const LoaderTrace decode = Trace({"decode", "228"});
    EXPECT_EQ(decode.programs, std::vector<std::string>{cli});
    EXPECT_EQ(CountHolding(decode.loads[0], "file=libstdc++.so.6 [0];  needed by " + cli), 0u);
    EXPECT_EQ(CountHolding(decode.loads.back(), "dynamically loaded by"), 0u);
}

TEST_F(PhonewordHelperTest, TheRunningCommandMapsOneCxxRuntime) {
    // A batch waits for its standard input: the process as it runs.
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    support_test::CliChild child =
        support_test::StartCli(".", {"spell", "-"}, {.locale = kLocale, .stdinFd = input[0]});
    ::close(input[0]);
    ASSERT_GT(child.pid, 0);
    const std::string proc = "/proc/" + std::to_string(child.pid);
    // A batch is the full helper's.
    const std::string helper = RealPath(LUROVAN_FULL_HELPER_PATH);
    std::set<std::string> runtimes, mapped;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (RealPath(proc + "/exe") == helper) {
            std::ifstream maps(proc + "/maps");
            for (std::string line; std::getline(maps, line);) {
                const std::size_t slash = line.find('/');
                if (slash == std::string::npos) continue;
                const std::string path = line.substr(slash);
                if (path.find("libstdc++") != std::string::npos) runtimes.insert(path);
                mapped.insert(path);
            }
            if (!runtimes.empty()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(input[1]);
    CliRun run = support_test::WaitCli(child);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(runtimes.size(), 1u);
    EXPECT_EQ(mapped.count(helper), 1u);
    EXPECT_EQ(mapped.count(RealPath(LUROVAN_CLI_PATH)), 0u);
}

}  // namespace
