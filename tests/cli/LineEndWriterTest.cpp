/*
 * Checks that LineEndWriter turns CR LF into LF unless raw, however the text is split between
 * writes, and that Finish reports a stream that failed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "cli/LineEndWriter.h"
#include "tests/support/WorkDir.h"

using cli::LineEndWriter;

namespace {

std::string Through(const std::vector<std::string>& pieces, bool raw) {
    std::FILE* file = std::tmpfile();
    LineEndWriter writer(file, raw);
    for (const std::string& piece : pieces) writer.Write(piece);
    EXPECT_TRUE(writer.Finish("!"));
    return support_test::DrainStream(file);
}

TEST(LineEndWriterTest, CrLfBecomesALineEndEvenWhenSplit) {
    struct Case {
        std::vector<std::string> pieces;
        std::string lines, raw;
    };
    // A CR ending one piece cannot be judged until the next byte comes: LF drops it, anything else
    // or Finish keeps it. In "\r\r\n" only the second CR goes.
    const Case cases[] = {
        {{"a\r\nb\r\n"}, "a\nb\n!", "a\r\nb\r\n!"},
        {{"a\r", "\nb"}, "a\nb!", "a\r\nb!"},
        {{"a\r", "", "\nb"}, "a\nb!", "a\r\nb!"},
        {{"a\rb\r"}, "a\rb\r!", "a\rb\r!"},
        {{"a\r", "b"}, "a\rb!", "a\rb!"},
        {{"\r\r\n"}, "\r\n!", "\r\r\n!"},
        {{"x\n"}, "x\n!", "x\n!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Through(c.pieces, false), c.lines);
        EXPECT_EQ(Through(c.pieces, true), c.raw);
    }
}

TEST(LineEndWriterTest, ReportsAFailedStream) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    LineEndWriter writer(full, false);
    // Writing to /dev/full fails for lack of space, but stdio may hold text back, so the result is
    // asked of Finish.
    writer.Write(std::string(10000, 'x'));
    EXPECT_FALSE(writer.Finish("\n"));
    std::fclose(full);
}

}  // namespace
