// The folder the program works in: -C DIR as given, and otherwise the user's
// own folder, made ready as the classic window's launcher makes it: created
// for the user alone, the missing shipped dictionaries copied in, a
// dictionary already there (in any case of A-Z) never replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "phonewords-app/WorkFolder.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/WorkDir.h"

using util::Status;
using util::StatusKind;

namespace {

using phonewords::app::EnterWorkFolder;
using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

class WorkFolderTest : public support_test::WorkDirTest {
  protected:
    // Enters the user's folder; the error when that fails.
    std::string Enter() {
        const Status entered = EnterWorkFolder({});
        std::filesystem::current_path(dir());
        return entered.message();
    }

  private:
    support_test::SavedEnvironment saved_{"HOME", "XDG_DATA_HOME"};
};

TEST_F(WorkFolderTest, TheUsersFolderIsMadeAndFilledOnce) {
    ::setenv("XDG_DATA_HOME", (dir() + "/data").c_str(), 1);
    ASSERT_EQ(Enter(), "");
    const std::string work = dir() + "/data/lurovan";
    struct stat info {};
    ASSERT_EQ(::stat(work.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "made for the user alone";
    const std::string shipped = std::string(LUROVAN_DICTIONARY_DIR);
    for (int length = 1; length <= 10; ++length) {
        std::string name = "/dict" + std::to_string(length) + ".dat";
        EXPECT_EQ(ReadFile(work + name), ReadFile(shipped + name)) << name;
    }
    // Words added since, and a dictionary of another spelling, are kept.
    WriteFile(work + "/dict3.dat", "cat\nzzz");
    std::filesystem::remove(work + "/dict5.dat");
    WriteFile(work + "/Dict5.dat", "hello");
    std::filesystem::remove(work + "/dict7.dat");
    ASSERT_EQ(Enter(), "");
    EXPECT_EQ(ReadFile(work + "/dict3.dat"), "cat\nzzz");
    EXPECT_EQ(ReadFile(work + "/Dict5.dat"), "hello");
    EXPECT_FALSE(Exists(work + "/dict5.dat"));
    EXPECT_EQ(ReadFile(work + "/dict7.dat"), ReadFile(shipped + "/dict7.dat")) << "copied again";
    // Nothing but the dictionaries is left there.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(work)) ++entries;
    EXPECT_EQ(entries, 10u) << "the ten dictionaries, Dict5.dat among them";
}

TEST_F(WorkFolderTest, ARelativeDataHomeIsIgnoredAndAMissingOneSaysSo) {
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    ::setenv("HOME", dir().c_str(), 1);
    ASSERT_EQ(Enter(), "");
    EXPECT_TRUE(Exists(dir() + "/.local/share/lurovan/dict1.dat"));
    EXPECT_FALSE(Exists(dir() + "/relative"));

    ::unsetenv("HOME");
    EXPECT_EQ(Enter(),
              "HOME is not set, and XDG_DATA_HOME (relative/data) is not an absolute path");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Enter(), "neither XDG_DATA_HOME nor HOME is set");
}

TEST_F(WorkFolderTest, DashCWorksInTheFolderGiven) {
    std::filesystem::create_directory("elsewhere");
    ASSERT_TRUE(EnterWorkFolder(QString::fromStdString(dir() + "/elsewhere")).ok());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir() + "/elsewhere"));
    EXPECT_FALSE(Exists(dir() + "/elsewhere/dict1.dat")) << "-C copies nothing in";
    std::filesystem::current_path(dir());
    const Status absent = EnterWorkFolder("absent");
    EXPECT_EQ(absent.kind(), StatusKind::kBadInput);
    EXPECT_EQ(absent.message(), "'absent' is not a directory");
}

}  // namespace
