#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dictionary/LineReader.h"
#include "platform/CrtFile.h"
#include "tests/support/RandomText.h"
#include "tests/support/WorkDir.h"

using platform::CrtFile;

using dictionary::LineReader;

namespace {

using support_test::RandomText;
using support_test::WriteFile;

class LineReaderTest : public support_test::WorkDirTest {};

// Reads a file back with GetC in the given mode.
std::string ReadByChar(const char* mode) {
    auto in = CrtFile::Open("f.txt", mode);
    EXPECT_NE(in, nullptr);
    std::string text;
    for (int c = in->GetC(); c != CrtFile::kEof; c = in->GetC()) text += static_cast<char>(c);
    return text;
}

// Reads a file back with LineReader::Read, words joined by '|'.
std::string ReadByLine(const char* mode) {
    auto in = CrtFile::Open("f.txt", mode);
    EXPECT_NE(in, nullptr);
    std::string text;
    LineReader::Line line;
    while (LineReader(*in).Read(line, true) == LineReader::Result::kLine) {
        EXPECT_TRUE(line.held);
        text += std::string(line.word) + "|";
    }
    return text;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::string text;   // as "rt" reads it
    std::string lines;  // Read's words in "rt", joined by '|'
};

TEST_F(LineReaderTest, TextReadTranslation) {
    const ReadCase cases[] = {
        {"crlf pair", "a\r\nb", "a\nb", "a|b|"},
        {"lone cr stays", "a\rb\r", "a\rb\r", "a\rb\r|"},
        {"cr cr lf", "a\r\r\nb", "a\r\nb", "a\r|b|"},
        {"ctrl-z ends the text",
         "ab\x1A"
         "cd\r\n",
         "ab", "ab|"},
        {"ctrl-z right after cr", "a\r\x1A\n", "a\r", "a\r|"},
        {"empty lines", "\n\r\n\n", "\n\n\n", "|||"},
        {"nul and high bytes pass", std::string("a\0\xff\x80\n", 5),
         std::string("a\0\xff\x80\n", 5), std::string("a\0\xff\x80|", 5)},
        {"lf alone", "a\nb\n", "a\nb\n", "a|b|"},
    };
    for (const ReadCase& c : cases) {
        WriteFile("f.txt", c.bytes);
        EXPECT_EQ(ReadByChar("rt"), c.text) << c.name;
        EXPECT_EQ(ReadByLine("rt"), c.lines) << c.name;
        EXPECT_EQ(ReadByChar("rb"), c.bytes) << c.name << " (binary)";
    }
}

TEST_F(LineReaderTest, CrLfSplitAcrossBufferFills) {
    // The CR ends one buffer fill and the LF starts the next, for GetC and
    // for Read, on short and on long lines.
    for (std::size_t crAt : {CrtFile::kSmallBufferSize - 1, 2 * CrtFile::kSmallBufferSize - 1,
                             CrtFile::kBufferSize - 1, 2 * CrtFile::kBufferSize - 1}) {
        std::string bytes(crAt, 'a');
        bytes += "\r\nb\r";
        WriteFile("f.txt", bytes);
        EXPECT_EQ(ReadByChar("rt"), std::string(crAt, 'a') + "\nb\r");
        auto in = CrtFile::Open("f.txt", "rt");
        LineReader::Line line;
        ASSERT_EQ(LineReader(*in).Read(line, true), LineReader::Result::kLine);
        EXPECT_EQ(line.length, crAt);
        // Held when the line and its CR LF fit in the full buffer.
        EXPECT_EQ(line.held, crAt + 2 <= CrtFile::kBufferSize) << crAt;
        if (line.held) {
            EXPECT_EQ(line.word, std::string(crAt, 'a'));
        } else {
            EXPECT_EQ(line.hash, LineReader::LongLineHash(LineReader::kLongLineHashSeed,
                                                          std::string(crAt, 'a')));
        }
        ASSERT_EQ(LineReader(*in).Read(line, true), LineReader::Result::kLine);
        EXPECT_EQ(line.word, "b\r");
        EXPECT_EQ(line.offset, crAt + 2);
        EXPECT_EQ(LineReader(*in).Read(line, true), LineReader::Result::kEnd);
    }
}

TEST_F(LineReaderTest, LongLinesKeepLengthHashAndOffset) {
    std::string big(3 * CrtFile::kBufferSize + 17, 'q');
    big[5] = '\r';  // a lone CR inside stays part of the word
    WriteFile("f.txt", "x\n" + big + "\r\nend\r");
    auto in = CrtFile::Open("f.txt", "rt");
    LineReader::Line line;
    ASSERT_EQ(LineReader(*in).Read(line, true), LineReader::Result::kLine);
    ASSERT_EQ(LineReader(*in).Read(line, true), LineReader::Result::kLine);
    EXPECT_FALSE(line.held);
    EXPECT_EQ(line.length, big.size());
    EXPECT_EQ(line.offset, 2u);
    EXPECT_EQ(line.hash, LineReader::LongLineHash(LineReader::kLongLineHashSeed, big));
    ASSERT_EQ(LineReader(*in).Read(line, true), LineReader::Result::kLine);
    EXPECT_EQ(line.word, "end\r");
    // Back to the long line: its bytes read again from its offset.
    ASSERT_TRUE(LineReader(*in).SeekTo(2));
    std::string again;
    for (std::size_t i = 0; i < big.size(); ++i) again += static_cast<char>(in->GetC());
    EXPECT_EQ(again, big);
    EXPECT_EQ(in->GetC(), '\n');
}

TEST_F(LineReaderTest, ReadEqualsTheCharacterReader) {
    // Each file read by lines gives the words, and the file offsets, that
    // splitting its text from GetC at each '\n' gives.
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        std::size_t size = round < 30 ? static_cast<std::size_t>(round) * 37 : 200000 + round;
        // A 0x1A ends the text at once: only every fifth file may hold one.
        std::string bytes = RandomText(random, size, round % 5 == 4);
        WriteFile("f.txt", bytes);

        std::vector<std::string> words{""};
        std::vector<std::uint64_t> offsets{0};
        std::string text = ReadByChar("rt");
        std::uint64_t raw = 0;  // offset in the file of the next character
        for (std::size_t i = 0; i < text.size(); ++i) {
            raw += (text[i] == '\n' && bytes[raw] == '\r') ? 2 : 1;
            if (text[i] != '\n') {
                words.back() += text[i];
            } else if (i + 1 < text.size()) {
                words.emplace_back();
                offsets.push_back(raw);
            }
        }
        if (text.empty()) words.clear();

        auto in = CrtFile::Open("f.txt", "rt");
        ASSERT_NE(in, nullptr);
        LineReader::Line line;
        std::size_t count = 0;
        while (LineReader(*in).Read(line, true) == LineReader::Result::kLine) {
            ASSERT_LT(count, words.size()) << "round " << round;
            ASSERT_TRUE(line.held);
            ASSERT_EQ(line.word, words[count]) << "round " << round << " line " << count;
            ASSERT_EQ(line.offset, offsets[count]) << "round " << round << " line " << count;
            ++count;
        }
        EXPECT_EQ(count, words.size()) << "round " << round;

        // The same words through ForEach.
        auto again = CrtFile::Open("f.txt", "rt");
        ASSERT_NE(again, nullptr);
        std::vector<std::string> visited;
        EXPECT_EQ(LineReader(*again).ForEach([&](std::string_view word, bool held) {
            EXPECT_TRUE(held);
            visited.emplace_back(word);
            return true;
        }),
                  LineReader::Result::kEnd);
        EXPECT_EQ(visited, words) << "round " << round;
    }
}

TEST_F(LineReaderTest, ForEachStopsWhenAskedAndPassesLongLinesAsNotHeld) {
    const std::string big(CrtFile::kBufferSize + 10, 'b');
    WriteFile("f.txt", "one\r\ntwo\n" + big + "\r\nthree\nfour");
    auto in = CrtFile::Open("f.txt", "rt");
    ASSERT_NE(in, nullptr);
    std::vector<std::string> seen;
    std::vector<bool> held;
    auto visit = [&](std::string_view word, bool whole) {
        seen.emplace_back(word);
        held.push_back(whole);
        return word != "three";
    };
    EXPECT_EQ(LineReader(*in).ForEach(visit), LineReader::Result::kLine);
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "", "three"}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, false, true}));
    // It goes on from the line after the one it stopped at.
    EXPECT_EQ(LineReader(*in).ForEach(visit), LineReader::Result::kEnd);
    EXPECT_EQ(seen.back(), "four");
    auto out = CrtFile::Open("g.txt", "wt");
    EXPECT_EQ(LineReader(*out).ForEach(visit), LineReader::Result::kError);
}

}  // namespace
