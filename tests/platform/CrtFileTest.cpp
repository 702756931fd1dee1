/*
 * Checks CrtFile's line end translation in text mode, its limits when reading a line, and which
 * paths and modes it refuses. PutC, PutS and Write must all produce the same bytes however the
 * text is cut up, so several tests push one text through different calls. Output is compared only
 * after Close, because until then part of it may still be in the buffer. Open answers with null on
 * failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "platform/CrtFile.h"
#include "tests/support/RandomText.h"
#include "tests/support/WorkDir.h"

using platform::CrtFile;

namespace {

using support_test::RandomText;
using support_test::ReadFile;
using support_test::WriteFile;

class CrtFileTest : public support_test::WorkDirTest {};

TEST_F(CrtFileTest, TextWriteTurnsLineEndsIntoCrLf) {
    auto out = CrtFile::Open("f.txt", "wt");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->PutS("ab\ncd\n"));
    EXPECT_TRUE(out->PutC('\n'));
    // A CR already in front of the LF is not recognised as half of a pair: the LF gets its own,
    // which gives CR CR LF.
    EXPECT_TRUE(out->PutS("\r\n"));
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(ReadFile("f.txt"), "ab\r\ncd\r\n\r\n\r\r\n");
}

TEST_F(CrtFileTest, TextWriteAcrossBufferBoundaries) {
    // A '\n' at every position around the end of the small buffer and of
    // the full one still becomes CR LF, written whole or a byte at a time.
    for (std::size_t before : {CrtFile::kSmallBufferSize - 3, CrtFile::kBufferSize - 3}) {
        // Five line ends grow to ten bytes. Counted in output bytes, with `before` at size - 3,
        // the second CR lands at size - 1 and its LF at size, so that pair straddles the edge. The
        // run of 'y' then pushes a full buffer's worth through behind them.
        std::string text(before, 'x');
        text += "\n\n\n\n\n";
        text += std::string(CrtFile::kBufferSize, 'y');
        std::string expected(before, 'x');
        expected += "\r\n\r\n\r\n\r\n\r\n";
        expected += std::string(CrtFile::kBufferSize, 'y');
        for (bool byByte : {false, true}) {
            auto out = CrtFile::Open("f.txt", "wt");
            ASSERT_NE(out, nullptr);
            if (byByte) {
                for (char c : text) ASSERT_TRUE(out->PutC(c));
            } else {
                ASSERT_TRUE(out->Write(text.data(), text.size()));
            }
            ASSERT_TRUE(out->Close());
            EXPECT_EQ(ReadFile("f.txt"), expected) << before << (byByte ? " by byte" : "");
        }
    }
}

TEST_F(CrtFileTest, GetsStopsAfterLineEndOrLimit) {
    WriteFile("f.txt", "abc\r\ndefghijklmnop");
    auto in = CrtFile::Open("f.txt", "rt");
    // The limit counts the closing zero, so 11 allows ten characters: the thirteen letters of the
    // second line come as "defghijklm" and then "nop". CR LF arrives as one '\n'.
    char buffer[11] = {};
    ASSERT_NE(in->Gets(buffer, 11), nullptr);
    EXPECT_STREQ(buffer, "abc\n");
    ASSERT_NE(in->Gets(buffer, 11), nullptr);
    EXPECT_STREQ(buffer, "defghijklm");
    ASSERT_NE(in->Gets(buffer, 11), nullptr);
    EXPECT_STREQ(buffer, "nop");
    EXPECT_EQ(in->Gets(buffer, 11), nullptr);
    // The read before this one hit the end of the file. Rewind must undo that state as well as the
    // position, or the next Gets would return null again.
    in->Rewind();
    ASSERT_NE(in->Gets(buffer, 3), nullptr);
    EXPECT_STREQ(buffer, "ab");
}

TEST_F(CrtFileTest, OpenRefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkdir("adir", 0755), 0);
    EXPECT_EQ(CrtFile::Open("adir", "rt"), nullptr);
    EXPECT_EQ(CrtFile::Open("adir", "wt"), nullptr);
    // Nobody holds the other end of the pipe, so an ordinary blocking open for reading would hang
    // the test.
    ASSERT_EQ(::mkfifo("apipe", 0644), 0);
    EXPECT_EQ(CrtFile::Open("apipe", "rt"), nullptr);  // and does not block
    EXPECT_EQ(CrtFile::Open("missing", "rt"), nullptr);
    EXPECT_EQ(CrtFile::Open("f.txt", "x"), nullptr);
}

TEST_F(CrtFileTest, WriteModeEmptiesAnExistingFile) {
    WriteFile("f.txt", "old contents");
    auto out = CrtFile::Open("f.txt", "wt");
    ASSERT_NE(out, nullptr);
    // Nothing was written, so the old contents must go even when Close has no output to flush.
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(ReadFile("f.txt"), "");
}

TEST_F(CrtFileTest, TextWriteEqualsTheByteByByteTranslation) {
    // The fixed seed gives the same texts and pieces on each run, so a failure can be repeated.
    std::mt19937 random(4711);
    for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 63u, 1000u, 5000u, 3 * 128 * 1024u + 5}) {
        std::string text = RandomText(random, size);
        std::string expected;
        for (char c : text) {
            // The CR is added whatever stands before the LF, so a CR LF in the text is expected as
            // CR CR LF.
            if (c == '\n') expected += '\r';
            expected += c;
        }
        // Handed over in pieces of random size, one byte at a time included.
        auto out = CrtFile::Open("f.txt", "wt");
        ASSERT_NE(out, nullptr);
        std::uniform_int_distribution<std::size_t> pieceSize(0, 40);
        for (std::size_t at = 0; at < text.size();) {
            // A piece may be empty: Write must then succeed without output, and the loop draws
            // again. The minimum keeps the last piece inside the text.
            std::size_t n = std::min(pieceSize(random), text.size() - at);
            if (n == 1) {
                // The cast yields 0 to 255 even where char is signed.
                ASSERT_TRUE(out->PutC(static_cast<unsigned char>(text[at])));
            } else {
                ASSERT_TRUE(out->Write(text.data() + at, n));
            }
            at += n;
        }
        ASSERT_TRUE(out->Close());
        ASSERT_EQ(ReadFile("f.txt"), expected) << "size " << size;
    }
}

}  // namespace
