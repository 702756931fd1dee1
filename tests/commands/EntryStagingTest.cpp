/*
 * Tests the staging of an entry: at most ten of its bytes are written to "temp.$$$", one line is
 * read back, and the file is removed. The decode variant reads in binary mode and the encode
 * variant in text mode, which changes how CR LF and 0x1A come back. After a failed read-back the
 * file stays; after a failed write it does not.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/EntryStaging.h"
#include "tests/support/Faults.h"

using platform::CString;

using commands::StagedText;
using commands::StageEntry;
using commands::StagingVariant;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

class EntryStagingTest : public support_test::FaultyWorkDirTest {};

TEST_F(EntryStagingTest, StagedTextInBothVariants) {
    struct Case {
        std::string entry;
        std::string decode, encode;  // staged text of each variant
    };
    // Two limits apply: the first ten bytes are kept, and of those only what stands up to and
    // including the first LF. So "abcdefghijkl" loses its last two letters and "ab\ncd" its second
    // line.
    const Case cases[] = {
        {"228", "228", "228"},
        {"0123456789", "0123456789", "0123456789"},
        {"", "", ""},
        {"hello", "hello", "hello"},
        {"ab\r\ncd", "ab\r\n", "ab\n"},  // binary keeps the CR, text drops it
        {"ab\ncd", "ab\n", "ab\n"},      // a read stops after LF
        {"ab\x1A"
         "cd",
         "ab\x1A"
         "cd",
         "ab"},  // 0x1A ends the text only in text mode
        {"abcdefghijkl", "abcdefghij", "abcdefghij"},
        {"a\rb", "a\rb", "a\rb"},
    };
    for (const Case& c : cases) {
        StagedText decode = StageEntry(CString(c.entry), StagingVariant::kDecode);
        ASSERT_TRUE(decode.status.ok()) << c.entry;
        EXPECT_EQ(decode.text, c.decode) << c.entry;
        StagedText encode = StageEntry(CString(c.entry), StagingVariant::kEncode);
        ASSERT_TRUE(encode.status.ok()) << c.entry;
        EXPECT_EQ(encode.text, c.encode) << c.entry;
        EXPECT_FALSE(Exists("temp.$$$"));
    }
}

// A shorter entry is filled up to ten with NUL bytes, so "228" is followed by seven. The 4096 old
// bytes must be cut off, not just overwritten at the front. The "228" literal needs its explicit
// length, or it would end at the first NUL.
TEST_F(EntryStagingTest, ScratchFileHoldsTenBytes) {
    // Keep the file by refusing its read-back, then look at it.
    FailOpen("temp.$$$", false);
    WriteFile("temp.$$$", std::string(4096, 'x'));
    const std::pair<std::string, std::string> cases[] = {
        {"228", std::string("228\0\0\0\0\0\0\0", 10)},
        {"0123456789", "0123456789"},
        {"", std::string(10, '\0')},
    };
    for (const auto& [entry, bytes] : cases) {
        StagedText staged = StageEntry(CString(entry), StagingVariant::kDecode);
        EXPECT_EQ(staged.status.message(), "Error Opening 'temp.$$$' for reading");
        EXPECT_EQ(ReadFile("temp.$$$"), bytes) << entry;
    }
    StagedText staged = StageEntry(CString("x"), StagingVariant::kEncode);
    EXPECT_EQ(staged.status.message(), "Error opening 'temp.$$$' for reading");
    EXPECT_TRUE(Exists("temp.$$$"));
}

TEST_F(EntryStagingTest, FailuresToWrite) {
    ASSERT_EQ(::mkdir("temp.$$$", 0755), 0);
    for (StagingVariant variant : {StagingVariant::kDecode, StagingVariant::kEncode}) {
        EXPECT_EQ(StageEntry(CString("228"), variant).status.message(),
                  "Error opening 'temp.$$$' for writing");
    }
    ASSERT_EQ(::rmdir("temp.$$$"), 0);

    // Four bytes are too few even for "228", whose padded form takes ten.
    support_test::fault::SetWriteBudget("temp.$$$", 4);
    EXPECT_EQ(StageEntry(CString("228"), StagingVariant::kDecode).status.message(),
              "Error writing 'temp.$$$'");
    EXPECT_FALSE(Exists("temp.$$$"));
}

}  // namespace
