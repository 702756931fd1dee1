// The phone-number library is loaded only when a number needs it: a spell
// or read of a number that the number plan file places, and every other
// command, run without it; a number the file's rules leave to the library,
// and any number when the file is missing or not whole, is placed by the
// number plan module with the same results; and an installation without
// that module, or with one of another version, or without the full helper
// that loads it, says so when a number needs it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CliProcess.h"
#include "tests/support/ShippedDictionaries.h"
#include "tests/support/WorkDir.h"

namespace {

using support_test::CliRun;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

// The words of `text`, between spaces.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// lurovan-cli ARGS with the loader naming each shared object it loads on
// standard error, after `environment` (NAME=VALUE settings).
CliRun Traced(const std::string& environment, const std::string& args) {
    std::vector<std::string> settings = Words(environment);
    settings.insert(settings.begin(), "LD_DEBUG=files");
    return RunCli(".", Words(args), {.locale = "en_US.UTF-8", .environment = settings});
}

// Whether the loader named `library` (the start of its file name, or a path
// ending in it).
bool Loads(const CliRun& run, const std::string& library) {
    return run.err.find("file=" + library) != std::string::npos ||
           run.err.find("/" + library + " [") != std::string::npos;
}

class NumberPlanModuleTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support_test::CopyDictionaries(LUROVAN_DICTIONARY_DIR));
    }
    // Both phoneword helpers, in the working folder: the one lurovan-cli
    // becomes hands a number for the library over to the one beside it.
    static void CopyHelpers() {
        for (const auto& [name, path] :
             {std::pair{"lurovan-cli-phonewords", LUROVAN_HELPER_PATH},
              {"lurovan-cli-phonewords-full", LUROVAN_FULL_HELPER_PATH}}) {
            WriteFile(name, ReadFile(path));
            ASSERT_EQ(::chmod(name, 0755), 0);
        }
    }
};

TEST_F(NumberPlanModuleTest, TheLibraryIsLoadedOnlyForANumberTheFileLeavesToIt) {
    struct Case {
        const char* args;
        bool loads;
    };
    const Case cases[] = {
        {"spell --spell-all 3569377", false},
        {"spell --spell-all 18003569377", false},
        // Digits kept by choice are written in the number's groups, placed
        // for its text, unless the input has groups of its own.
        {"spell --keep 4 1-800-356-9377", false},
        {"spell --count --keep 4 18003569377", false},
        {"spell --keep 4 18003569377", false},
        {"spell --region gb --spell-all 3569377", false},
        {"decode 228", false},
        {"spell 1-800-356-9377", false},
        {"read 1-800-FLOWERS", false},
        {"read 1-800-MATTRESS", false},
        {"spell --region gb 0800-356-9377", false},
        {"read --region au 1300-FLOWER", false},
        {"spell +49-30-356-9377", false},
        // Argentina's mobile numbers carry a token the rules leave to the library.
        {"read +54-9-11-2345-6789", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun run = Traced("", c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(run.out.empty());
        EXPECT_EQ(Loads(run, "lurovan-cli-numberplan.so"), c.loads);
        EXPECT_EQ(Loads(run, "libphonenumber.so"), c.loads);
    }
}

TEST_F(NumberPlanModuleTest, AMissingOrDamagedNumberPlanFileLeavesEveryNumberToTheLibrary) {
    // The helpers, the number plan module and the number plan file in a
    // folder of their own.
    CopyHelpers();
    WriteFile("lurovan-cli-numberplan.so", ReadFile(LUROVAN_NUMBER_PLAN_MODULE));
    const std::string whole = ReadFile(LUROVAN_NUMBER_PLAN_FILE);
    // A byte of its tables changed; and one of every 64 past them (some
    // 17 KB), in every region's rules.
    std::string tables = whole;
    tables[48] = static_cast<char>(tables[48] ^ 1);
    std::string rules = whole;
    for (std::size_t at = 20000; at < rules.size(); at += 64)
        rules[at] = static_cast<char>(rules[at] ^ 1);
    const std::string helper = "LUROVAN_PHONEWORD_HELPER=" + dir() + "/lurovan-cli-phonewords";
    const char* commands[] = {"spell --top 5 1-800-356-9377", "read 1-800-FLOWERS-4-YOU",
                              "spell --top 3 --region gb 0800-356-937",
                              "spell --top 3 +61-1300-356-937"};
    struct Case {
        const char* what;
        std::string file;  // empty: none
        bool loads;
    };
    const Case cases[] = {
        {"whole", whole, false},
        {"missing", "", true},
        {"cut short", whole.substr(0, whole.size() - 8), true},
        {"a byte of its tables changed", tables, true},
        {"its rules damaged", rules, true},
        {"of another kind", "not a number plan", true},
    };
    std::vector<CliRun> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove((dir() + "/lurovan-number-plan.dat").c_str());
        if (!c.file.empty()) WriteFile("lurovan-number-plan.dat", c.file);
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            SCOPED_TRACE(commands[i]);
            CliRun run = Traced(helper, commands[i]);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(Loads(run, "libphonenumber.so"), c.loads);
            if (expected.size() <= i) {
                expected.push_back(run);
            } else {
                EXPECT_EQ(run.out, expected[i].out);
            }
        }
    }
}

TEST_F(NumberPlanModuleTest, WithoutTheModuleOrWithAStaleOneANumberToPlaceFailsInOneLine) {
    // The phoneword helpers alone, in a folder without the number plan's.
    CopyHelpers();
    std::string alone = "LUROVAN_PHONEWORD_HELPER=" + dir() + "/lurovan-cli-phonewords";
    CliRun spelled = Traced(alone, "spell --top 1 --spell-all 3569377");
    EXPECT_EQ(spelled.status, 0);
    EXPECT_EQ(spelled.out.substr(0, 8), "FLOWERS\t");
    CliRun placed = Traced(alone + " LD_DEBUG=", "spell 1-800-356-9377");
    EXPECT_EQ(placed.status, 1);
    EXPECT_EQ(placed.out, "");
    EXPECT_EQ(placed.err, "lurovan-cli: cannot find lurovan-cli-numberplan.so in " + dir() + "\n");

    // One of another version beside it, as a partial upgrade leaves it.
    WriteFile("lurovan-cli-numberplan.so", ReadFile(LUROVAN_STALE_NUMBER_PLAN));
    CliRun stale = Traced(alone + " LD_DEBUG=", "read 1-800-FLOWERS");
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.out, "");
    EXPECT_EQ(stale.err, "lurovan-cli: cannot load the number plan: " + dir() +
                             "/lurovan-cli-numberplan.so is of version 999, and this program "
                             "needs version 1\n");
}

TEST_F(NumberPlanModuleTest, WithoutTheFullHelperARequestToHandOverFailsInOneLine) {
    // The quick helper and the number plan file, without a full helper that
    // runs beside them.
    WriteFile("lurovan-cli-phonewords", ReadFile(LUROVAN_HELPER_PATH));
    ASSERT_EQ(::chmod("lurovan-cli-phonewords", 0755), 0);
    WriteFile("lurovan-number-plan.dat", ReadFile(LUROVAN_NUMBER_PLAN_FILE));
    const support_test::CliOptions quick{
        .locale = "en_US.UTF-8",
        .environment = {"LUROVAN_PHONEWORD_HELPER=" + dir() + "/lurovan-cli-phonewords"}};
    // What the file places needs no full helper.
    CliRun placed = RunCli(".", {"read", "1-800-FLOWERS"}, quick);
    EXPECT_EQ(placed.status, 0) << placed.err;
    EXPECT_EQ(placed.out, "1-800-356-9377\n");

    const std::string full = dir() + "/lurovan-cli-phonewords-full";
    struct Case {
        bool present;  // a copy that may not be run
        std::string err;
    };
    const Case cases[] = {
        {false, "cannot find lurovan-cli-phonewords-full in " + dir()},
        {true, full + ": Permission denied"},
    };
    for (const Case& c : cases) {
        if (c.present) {
            WriteFile("lurovan-cli-phonewords-full", ReadFile(LUROVAN_FULL_HELPER_PATH));
            ASSERT_EQ(::chmod("lurovan-cli-phonewords-full", 0644), 0);
        }
        // A number for the library, and a batch, which is handed over at once.
        for (const auto& [args, input] :
             {std::pair{std::vector<std::string>{"read", "+54-9-11-2345-6789"}, std::string()},
              {std::vector<std::string>{"spell", "--top", "1", "-"},
               std::string("1-800-356-9377\n")}}) {
            SCOPED_TRACE(args[0] + (c.present ? ", not runnable" : ", missing"));
            support_test::CliOptions options = quick;
            options.input = input;
            CliRun run = RunCli(".", args, options);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "lurovan-cli: cannot run the phoneword commands: " + c.err + "\n");
        }
    }
}

}  // namespace
