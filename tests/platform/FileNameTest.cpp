/*
 * Checks that a name finds its file whatever the case of its letters, and that CFile, CrtFile and
 * RemoveFile all act on the entry ResolveFileName picks. Among several matches the all-lower-case
 * spelling wins, then the first in byte order; with no match the name stays as asked. The tests
 * put names that differ only in case side by side, so they need a case-sensitive file system.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/CFile.h"
#include "platform/CrtFile.h"
#include "platform/FileName.h"
#include "tests/support/WorkDir.h"

using platform::CFile;
using platform::CrtFile;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

class FileNameTest : public support_test::WorkDirTest {};

TEST_F(FileNameTest, ResolvesWithoutRegardToCase) {
    struct Case {
        std::vector<std::string> present;
        std::string asked;
        std::string resolved;
    };
    // In byte order capitals come first: 'I' (0x49) sorts before 'i' (0x69), so DICT4.DAT beats
    // Dict4.dat even when the latter is asked for.
    const Case cases[] = {
        {{"dict4.dat"}, "Dict4.dat", "dict4.dat"},
        {{"DICT4.DAT"}, "dict4.dat", "DICT4.DAT"},
        {{"Dict4.dat", "dict4.dat"}, "dict4.dat", "dict4.dat"},  // the lower-case one wins
        {{"Dict4.dat", "dict4.dat"}, "Dict4.dat", "dict4.dat"},  // whatever is asked
        {{"DICT4.DAT", "Dict4.dat"}, "Dict4.dat", "DICT4.DAT"},  // else byte order
        {{"dIct4.dat", "DICT4.dat"}, "dict4.dat", "DICT4.dat"},
        {{}, "Dict4.dat", "Dict4.dat"},  // new files keep the spelling
        {{"temp.$$$"}, "TEMP.$$$", "temp.$$$"},
        {{"dict4.datx", "xdict4.dat"}, "dict4.dat", "dict4.dat"},  // only whole names match
    };
    for (const Case& c : cases) {
        // Each file holds its own name, so the bytes read back below tell which of the candidates
        // was opened.
        for (const std::string& name : c.present) WriteFile(name, name);
        EXPECT_EQ(platform::ResolveFileName(c.asked), c.resolved) << c.asked;
        // Opening and removing find the same file.
        bool resolvedPresent = Exists(c.resolved);
        // Mode "rb" creates nothing, so the presence noted before it still holds for the removal.
        // Where no name matches, Open must give null and RemoveFile false.
        auto in = CrtFile::Open(c.asked, "rb");
        ASSERT_EQ(in != nullptr, resolvedPresent) << c.asked;
        if (in) {
            char bytes[32] = {};
            EXPECT_EQ(in->Gets(bytes, sizeof bytes), bytes);
            EXPECT_EQ(std::string(bytes), c.resolved) << c.asked;
        }
        EXPECT_EQ(platform::RemoveFile(c.asked), resolvedPresent) << c.asked;
        EXPECT_FALSE(Exists(c.resolved)) << c.asked;
        // Losing candidates are still there and would compete in the next case. The winner is
        // already gone, so its unlink fails and the result is ignored.
        for (const std::string& name : c.present) ::unlink(name.c_str());
    }
}

TEST_F(FileNameTest, AnExactSpellingThatIsNoFileStillWins) {
    // A directory or a dangling link of the exact spelling is not passed
    // over for a file spelt otherwise: opening fails and the file is kept.
    ASSERT_EQ(::mkdir("dict4.dat", 0755), 0);
    WriteFile("Dict4.dat", "file");
    // The link's target does not exist, so a check that follows links would report this name as
    // absent although the entry is there.
    ASSERT_EQ(::symlink("nowhere", "combos.dat"), 0);
    WriteFile("COMBOS.DAT", "file");
    for (const char* name : {"dict4.dat", "combos.dat"}) {
        EXPECT_EQ(CrtFile::Open(name, "rt"), nullptr) << name;
        EXPECT_EQ(CrtFile::Open(name, "wt"), nullptr) << name;
    }
    EXPECT_EQ(ReadFile("Dict4.dat"), "file");
    EXPECT_EQ(ReadFile("COMBOS.DAT"), "file");
    EXPECT_FALSE(platform::RemoveFile("dict4.dat"));
    EXPECT_TRUE(platform::RemoveFile("combos.dat"));  // the link itself
    EXPECT_TRUE(Exists("Dict4.dat"));
    EXPECT_TRUE(Exists("COMBOS.DAT"));
    // An ordinary creating open follows a dangling link and makes its target, so this shows that
    // the "wt" open above did not.
    EXPECT_FALSE(Exists("nowhere"));
}

TEST_F(FileNameTest, EveryOpenCreateAndRemoveUsesTheResolvedName) {
    WriteFile("dict3.dat", "dog");
    CFile file;
    // Without modeCreate this open needs an existing file, so it succeeds only if the name was
    // resolved to dict3.dat.
    ASSERT_TRUE(file.Open("Dict3.dat", CFile::modeWrite));
    file.Seek(0, CFile::end);
    ASSERT_TRUE(file.Write("\ncat", 4));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile("dict3.dat"), "dog\ncat");
    EXPECT_FALSE(Exists("Dict3.dat"));

    WriteFile("COMBOS.DAT", "stale");
    // Creating must resolve too: otherwise a second file would appear and COMBOS.DAT would keep
    // "stale".
    auto out = CrtFile::Open("combos.dat", "wt");
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(ReadFile("COMBOS.DAT"), "");
    EXPECT_TRUE(platform::RemoveFile("combos.dat"));
    EXPECT_FALSE(Exists("COMBOS.DAT"));
}

TEST_F(FileNameTest, RemoveNeverTakesADirectory) {
    // The directory is empty on purpose: the C library's remove() would delete it, so the refusal
    // cannot be owed to its contents.
    ASSERT_EQ(::mkdir("matches.dat", 0755), 0);
    EXPECT_FALSE(platform::RemoveFile("matches.dat"));
    EXPECT_TRUE(Exists("matches.dat"));
}

}  // namespace
