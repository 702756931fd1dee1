// Where the program's own files are found, for each way it can lie: in an
// install's bin/ or libexec/lurovan/, in the build tree, or with the data
// folder named in the environment; and what a missing piece says.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dictionary/DataLocator.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/WorkDir.h"

using util::Status;
using util::StatusKind;

namespace {

using dictionary::DataLocator;
using support_test::WriteFile;

class DataLocatorTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        ::unsetenv("LUROVAN_DATA_DIR");
        ::unsetenv("LUROVAN_PHONEWORD_HELPER");
    }
    void Make(const std::string& folder) { std::filesystem::create_directories(dir() + folder); }

  private:
    support_test::SavedEnvironment saved_{"LUROVAN_DATA_DIR", "LUROVAN_PHONEWORD_HELPER"};
};

TEST_F(DataLocatorTest, EachLayoutFindsItsDataFolder) {
    struct Case {
        const char* name;
        const char* program;  // the program's folder
        const char* data;     // a data folder that exists, or nullptr
        const char* found;    // the data folder found
    };
    const Case cases[] = {
        {"installed in bin", "/usr/bin", "/usr/share/lurovan", "/usr/share/lurovan"},
        {"installed in libexec", "/usr/libexec/lurovan", "/usr/share/lurovan",
         "/usr/share/lurovan"},
        {"the build tree", "/build/cli", "/build/dictionaries", "/build/dictionaries"},
        {"a test in the build tree", "/build/tests/cli", "/build/dictionaries",
         "/build/dictionaries"},
        {"nothing there: an install's folder", "/usr/bin", nullptr, "/usr/share/lurovan"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir() + "/usr");
        std::filesystem::remove_all(dir() + "/build");
        Make(c.program);
        if (c.data != nullptr) Make(c.data);
        EXPECT_EQ(DataLocator(dir() + c.program).DataDir(), dir() + c.found) << c.name;
    }
    // The environment's folder is taken as it is, even where there is none.
    ::setenv("LUROVAN_DATA_DIR", "/nowhere/data", 1);
    EXPECT_EQ(DataLocator::ForRunningProgram().DataDir(), "/nowhere/data");
    ::setenv("LUROVAN_DATA_DIR", "", 1);
    EXPECT_NE(DataLocator::ForRunningProgram().DataDir(), "");
}

TEST_F(DataLocatorTest, AMissingPieceIsNamedWithTheFolderLookedIn) {
    Make("/usr/bin");
    Make("/usr/share/lurovan");
    WriteFile(dir() + "/usr/share/lurovan/commonness.dat", "");
    const DataLocator data(dir() + "/usr/bin");
    std::string path;
    ASSERT_TRUE(data.DataFile("commonness.dat", path).ok());
    EXPECT_EQ(path, dir() + "/usr/share/lurovan/commonness.dat");
    const Status missing = data.DataFile("phrases.dat", path);
    EXPECT_EQ(missing.kind(), StatusKind::kNotFound);
    EXPECT_EQ(missing.message(), "cannot find phrases.dat in " + dir() + "/usr/share/lurovan");

    // The helper: beside the program, or in the install's helper folder;
    // or where the environment names it.
    const std::string installed = dir() + "/usr/" LUROVAN_INSTALL_HELPERDIR;
    const Status none = data.HelperFile("helper", path);
    EXPECT_EQ(none.kind(), StatusKind::kNotFound);
    EXPECT_EQ(none.message(), "cannot find helper in " + installed);
    Make("/usr/" LUROVAN_INSTALL_HELPERDIR);
    WriteFile(installed + "/helper", "");
    ASSERT_TRUE(data.HelperFile("helper", path).ok());
    EXPECT_EQ(path, installed + "/helper");
    WriteFile(dir() + "/usr/bin/helper", "");
    ASSERT_TRUE(data.HelperFile("helper", path).ok());
    EXPECT_EQ(path, dir() + "/usr/bin/helper");
    ::setenv("LUROVAN_PHONEWORD_HELPER", "/elsewhere/helper", 1);
    ASSERT_TRUE(data.HelperFile("helper", path).ok());
    EXPECT_EQ(path, "/elsewhere/helper");
}

}  // namespace
