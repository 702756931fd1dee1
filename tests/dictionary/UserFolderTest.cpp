// The rules that make the user's folder ready, on what a folder may already
// hold: which shipped dictionaries are copied in and which entries stand
// for a dictionary already there.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dictionary/UserFolder.h"
#include "tests/support/WorkDir.h"

using util::Status;
using util::StatusKind;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

// Each test starts with dict1.dat to dict10.dat in a "shipped" folder, all holding the text
// "shipped". A file copied in can so be told from one the test wrote, which holds "mine", "other"
// or "old".
class UserFolderTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        // The base set-up comes first: the relative paths below must land in the folder that dir()
        // names, since Shipped() builds its path from dir().
        WorkDirTest::SetUp();
        ASSERT_EQ(::mkdir("shipped", 0755), 0);
        for (int length = 1; length <= 10; ++length) {
            WriteFile("shipped/dict" + std::to_string(length) + ".dat", "shipped");
        }
    }
    std::string Shipped() const { return dir() + "/shipped"; }
};

TEST_F(UserFolderTest, WhatStandsForADictionaryAlreadyThere) {
    struct Case {
        const char* name;
        void (*arrange)();
        std::string dict3;  // dict3.dat afterwards, or "<none>"
    };
    const Case cases[] = {
        {"nothing there", [] {}, "shipped"},
        {"the user's own", [] { WriteFile("data/lurovan/dict3.dat", "mine"); }, "mine"},
        {"another letter case", [] { WriteFile("data/lurovan/DiCt3.DaT", "mine"); }, "<none>"},
        {"a dangling link", [] { ASSERT_EQ(::symlink("gone", "data/lurovan/dict3.dat"), 0); },
         "<none>"},
        {"a look-alike name", [] { WriteFile("data/lurovan/dict3.dat\n", "other"); }, "shipped"},
        {"a longer name", [] { WriteFile("data/lurovan/dict3.dat.old", "old"); }, "shipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so what the last one left must go before the next is arranged.
        std::filesystem::remove_all("data");
        std::filesystem::create_directories("data/lurovan");
        c.arrange();
        const Status prepared = dictionary::PrepareUserFolder(dir() + "/data/lurovan", Shipped());
        ASSERT_TRUE(prepared.ok()) << prepared.message();
        struct stat info {};
        const bool there = ::stat("data/lurovan/dict3.dat", &info) == 0;
        EXPECT_EQ(there ? ReadFile("data/lurovan/dict3.dat") : "<none>", c.dict3);
        // An entry standing for dict3.dat holds back that one file only; the two-digit length is
        // still copied.
        EXPECT_EQ(ReadFile("data/lurovan/dict10.dat"), "shipped");
    }
    // No temporary copy is left behind.
    for (const auto& entry : std::filesystem::directory_iterator("data/lurovan")) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
}

TEST_F(UserFolderTest, MakesTheMissingFoldersPrivateAndFailsInOneLine) {
    const Status prepared = dictionary::PrepareUserFolder(dir() + "/a/b/lurovan", Shipped());
    ASSERT_TRUE(prepared.ok()) << prepared.message();
    for (const char* folder : {"a", "a/b", "a/b/lurovan"}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder, &info), 0);
        // The mask drops the file type bits, leaving the permissions: 0700 gives access to the
        // owner alone, on the parents made along the way too.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    // A plain file sits where a parent folder is needed, so the message names that parent and not
    // the full path asked for.
    WriteFile("file", "");
    const Status blocked = dictionary::PrepareUserFolder(dir() + "/file/lurovan", Shipped());
    EXPECT_EQ(blocked.kind(), StatusKind::kIo);
    EXPECT_EQ(blocked.message(), "cannot create " + dir() + "/file");
    const Status empty = dictionary::PrepareUserFolder(dir() + "/c/lurovan", dir() + "/none");
    EXPECT_EQ(empty.kind(), StatusKind::kNotFound);
    EXPECT_EQ(empty.message(), "no dictionaries in " + dir() + "/none");
}

}  // namespace
