/*
 * Pins what CFile's calls leave on disk, down to the exact bytes. The tests use bare file names
 * inside the fixture's working directory, and some of them close one CFile and open it again. Open
 * reports failure by returning 0, and written files are read back only after Close has succeeded.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/CFile.h"
#include "tests/support/WorkDir.h"

using platform::CFile;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

class CFileTest : public support_test::WorkDirTest {};

TEST_F(CFileTest, CreateWriteEmptiesOrCreates) {
    WriteFile("f.bin", "0123456789abcdef");
    CFile file;
    ASSERT_NE(file.Open("f.bin", CFile::modeCreate | CFile::modeWrite), 0);
    // The count is passed because the text holds a zero byte. These four bytes replace all sixteen
    // old ones.
    ASSERT_TRUE(file.Write("\r\n\0\x1A", 4));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile("f.bin"), std::string("\r\n\0\x1A", 4));  // bytes pass unchanged

    ASSERT_NE(file.Open("new.bin", 0x1001), 0);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile("new.bin"), "");
}

TEST_F(CFileTest, WriteAloneNeedsAnExistingFileAndStartsAtZero) {
    CFile file;
    EXPECT_EQ(file.Open("absent.bin", CFile::modeWrite), 0);
    EXPECT_FALSE(Exists("absent.bin"));

    WriteFile("f.bin", "abcdef");
    ASSERT_NE(file.Open("f.bin", CFile::modeWrite), 0);
    ASSERT_TRUE(file.Write("XY", 2));
    // The two bytes went over "ab" in place, so the end is still at 6 and "Z" becomes the seventh
    // byte.
    EXPECT_EQ(file.Seek(0, CFile::end), 6);
    ASSERT_TRUE(file.Write("Z", 1));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile("f.bin"), "XYcdefZ");
}

TEST_F(CFileTest, ReadTakesAtMostTheCountAsked) {
    WriteFile("f.bin", std::string(600, 'r'));
    CFile file;
    ASSERT_NE(file.Open("f.bin", CFile::modeRead), 0);
    char buffer[500] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 500u);
    // Of 600 bytes 100 are left. Neither this short count nor the 0 at the end counts as a failed
    // read.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 100u);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(file.ReadFailed());
}

TEST_F(CFileTest, OpenFailsWithoutThrowing) {
    ASSERT_EQ(::mkdir("adir", 0755), 0);
    CFile file;
    EXPECT_EQ(file.Open("adir", CFile::modeRead), 0);
    EXPECT_EQ(file.Open("adir", CFile::modeCreate | CFile::modeWrite), 0);
    EXPECT_EQ(file.Open("nowhere/f.bin", CFile::modeCreate | CFile::modeWrite), 0);
    EXPECT_FALSE(file.IsOpen());
    // With nothing open, Close still reports success.
    EXPECT_TRUE(file.Close());
}

}  // namespace
