// The phone-number library is loaded only when a number needs placing: a
// spell that places nothing, and every other command, run without it, and an
// installation without the number plan module, or with one of another
// version, says so when a number needs placing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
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
};

TEST_F(NumberPlanModuleTest, TheLibraryIsLoadedOnlyToPlaceANumber) {
    struct Case {
        const char* args;
        bool places;
    };
    const Case cases[] = {
        {"spell --spell-all 3569377", false},
        {"spell --spell-all 18003569377", false},
        // Digits kept by choice are written in the number's groups, placed
        // for its text, unless the input has groups of its own.
        {"spell --keep 4 1-800-356-9377", false},
        {"spell --count --keep 4 18003569377", false},
        {"spell --keep 4 18003569377", true},
        {"spell --region gb --spell-all 3569377", false},
        {"decode 228", false},
        {"spell 1-800-356-9377", true},
        {"read 1-800-FLOWERS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun run = Traced("", c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(run.out.empty());
        EXPECT_EQ(Loads(run, "lurovan-cli-numberplan.so"), c.places);
        EXPECT_EQ(Loads(run, "libphonenumber.so"), c.places);
    }
}

TEST_F(NumberPlanModuleTest, WithoutTheModuleOrWithAStaleOneANumberToPlaceFailsInOneLine) {
    // The phoneword helper alone, in a folder without the number plan's.
    WriteFile("lurovan-cli-phonewords", ReadFile(LUROVAN_HELPER_PATH));
    ASSERT_EQ(::chmod("lurovan-cli-phonewords", 0755), 0);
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

}  // namespace
