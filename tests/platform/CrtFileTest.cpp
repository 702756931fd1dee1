#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "platform/CrtFile.h"
#include "tests/support/WorkDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

class CrtFileTest : public testing_support::WorkDirTest {};

// Reads a file back with GetC in the given mode.
std::string ReadByChar(const char* mode) {
    auto in = CrtFile::Open("f.txt", mode);
    EXPECT_NE(in, nullptr);
    std::string text;
    for (int c = in->GetC(); c != CrtFile::kEof; c = in->GetC()) text += static_cast<char>(c);
    return text;
}

// Reads a file back with ReadLine, words joined by '|'.
std::string ReadByLine(const char* mode) {
    auto in = CrtFile::Open("f.txt", mode);
    EXPECT_NE(in, nullptr);
    std::string text;
    CrtFile::Line line;
    while (in->ReadLine(line, true) == CrtFile::LineResult::kLine) {
        EXPECT_TRUE(line.held);
        text += std::string(line.word) + "|";
    }
    return text;
}

TEST_F(CrtFileTest, TextWriteTurnsLineEndsIntoCrLf) {
    auto out = CrtFile::Open("f.txt", "wt");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->PutS("ab\ncd\n"));
    EXPECT_TRUE(out->PutC('\n'));
    EXPECT_TRUE(out->PutS("\r\n"));
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(ReadFile("f.txt"), "ab\r\ncd\r\n\r\n\r\r\n");
}

TEST_F(CrtFileTest, TextWriteAcrossBufferBoundaries) {
    // A '\n' at every position around the end of the small buffer and of
    // the full one still becomes CR LF, written whole or a byte at a time.
    for (std::size_t before : {CrtFile::kSmallBufferSize - 3, CrtFile::kBufferSize - 3}) {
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

struct ReadCase {
    const char* name;
    std::string bytes;
    std::string text;   // as "rt" reads it
    std::string lines;  // ReadLine words in "rt", joined by '|'
};

TEST_F(CrtFileTest, TextReadTranslation) {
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

TEST_F(CrtFileTest, CrLfSplitAcrossBufferFills) {
    // The CR ends one buffer fill and the LF starts the next, for GetC and
    // for ReadLine, on short and on long lines.
    for (std::size_t crAt : {CrtFile::kSmallBufferSize - 1, 2 * CrtFile::kSmallBufferSize - 1,
                             CrtFile::kBufferSize - 1, 2 * CrtFile::kBufferSize - 1}) {
        std::string bytes(crAt, 'a');
        bytes += "\r\nb\r";
        WriteFile("f.txt", bytes);
        EXPECT_EQ(ReadByChar("rt"), std::string(crAt, 'a') + "\nb\r");
        auto in = CrtFile::Open("f.txt", "rt");
        CrtFile::Line line;
        ASSERT_EQ(in->ReadLine(line, true), CrtFile::LineResult::kLine);
        EXPECT_EQ(line.length, crAt);
        // Held when the line and its CR LF fit in the full buffer.
        EXPECT_EQ(line.held, crAt + 2 <= CrtFile::kBufferSize) << crAt;
        if (line.held) {
            EXPECT_EQ(line.word, std::string(crAt, 'a'));
        } else {
            EXPECT_EQ(line.hash,
                      CrtFile::LongLineHash(CrtFile::kLongLineHashSeed, std::string(crAt, 'a')));
        }
        ASSERT_EQ(in->ReadLine(line, true), CrtFile::LineResult::kLine);
        EXPECT_EQ(line.word, "b\r");
        EXPECT_EQ(line.offset, crAt + 2);
        EXPECT_EQ(in->ReadLine(line, true), CrtFile::LineResult::kEnd);
    }
}

TEST_F(CrtFileTest, LongLinesKeepLengthHashAndOffset) {
    std::string big(3 * CrtFile::kBufferSize + 17, 'q');
    big[5] = '\r';  // a lone CR inside stays part of the word
    WriteFile("f.txt", "x\n" + big + "\r\nend\r");
    auto in = CrtFile::Open("f.txt", "rt");
    CrtFile::Line line;
    ASSERT_EQ(in->ReadLine(line, true), CrtFile::LineResult::kLine);
    ASSERT_EQ(in->ReadLine(line, true), CrtFile::LineResult::kLine);
    EXPECT_FALSE(line.held);
    EXPECT_EQ(line.length, big.size());
    EXPECT_EQ(line.offset, 2u);
    EXPECT_EQ(line.hash, CrtFile::LongLineHash(CrtFile::kLongLineHashSeed, big));
    ASSERT_EQ(in->ReadLine(line, true), CrtFile::LineResult::kLine);
    EXPECT_EQ(line.word, "end\r");
    // Back to the long line: its bytes read again from its offset.
    ASSERT_TRUE(in->SeekTo(2));
    std::string again;
    for (std::size_t i = 0; i < big.size(); ++i) again += static_cast<char>(in->GetC());
    EXPECT_EQ(again, big);
    EXPECT_EQ(in->GetC(), '\n');
}

TEST_F(CrtFileTest, GetsStopsAfterLineEndOrLimit) {
    WriteFile("f.txt", "abc\r\ndefghijklmnop");
    auto in = CrtFile::Open("f.txt", "rt");
    char buffer[11] = {};
    ASSERT_NE(in->Gets(buffer, 11), nullptr);
    EXPECT_STREQ(buffer, "abc\n");
    ASSERT_NE(in->Gets(buffer, 11), nullptr);
    EXPECT_STREQ(buffer, "defghijklm");
    ASSERT_NE(in->Gets(buffer, 11), nullptr);
    EXPECT_STREQ(buffer, "nop");
    EXPECT_EQ(in->Gets(buffer, 11), nullptr);
    in->Rewind();
    ASSERT_NE(in->Gets(buffer, 3), nullptr);
    EXPECT_STREQ(buffer, "ab");
}

TEST_F(CrtFileTest, OpenRefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkdir("adir", 0755), 0);
    EXPECT_EQ(CrtFile::Open("adir", "rt"), nullptr);
    EXPECT_EQ(CrtFile::Open("adir", "wt"), nullptr);
    ASSERT_EQ(::mkfifo("apipe", 0644), 0);
    EXPECT_EQ(CrtFile::Open("apipe", "rt"), nullptr);  // and does not block
    EXPECT_EQ(CrtFile::Open("missing", "rt"), nullptr);
    EXPECT_EQ(CrtFile::Open("f.txt", "x"), nullptr);
}

TEST_F(CrtFileTest, WriteModeEmptiesAnExistingFile) {
    WriteFile("f.txt", "old contents");
    auto out = CrtFile::Open("f.txt", "wt");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(ReadFile("f.txt"), "");
}

// Random text over the bytes that matter to the line-end handling and to
// eight-byte-at-a-time scanning: LF, CR, and bytes one bit away from LF
// (0x0B right after a LF fools a scan that lets bytes borrow from each
// other). 0x1A, which ends the text on reading, only when asked for.
std::string RandomText(std::mt19937& random, std::size_t size, bool endOfText = true) {
    static const char kBytes[] = {'\n',   '\r',   '\x0B', '\x8A', '\x0A',
                                  '\x00', '\xFF', '\x09', 'a',    '\x1A'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kBytes - (endOfText ? 1 : 2));
    std::uniform_int_distribution<int> runLength(0, 20);
    std::string text;
    while (text.size() < size) {
        // Runs of plain letters, so that line ends fall at every offset of a word.
        text.append(static_cast<std::size_t>(runLength(random)), 'q');
        text += kBytes[pick(random)];
    }
    text.resize(size);
    return text;
}

TEST_F(CrtFileTest, TextWriteEqualsTheByteByByteTranslation) {
    std::mt19937 random(4711);
    for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 63u, 1000u, 5000u, 3 * 128 * 1024u + 5}) {
        std::string text = RandomText(random, size);
        std::string expected;
        for (char c : text) {
            if (c == '\n') expected += '\r';
            expected += c;
        }
        // Handed over in pieces of random size, one byte at a time included.
        auto out = CrtFile::Open("f.txt", "wt");
        ASSERT_NE(out, nullptr);
        std::uniform_int_distribution<std::size_t> pieceSize(0, 40);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t n = std::min(pieceSize(random), text.size() - at);
            if (n == 1) {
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

TEST_F(CrtFileTest, ReadLineEqualsTheCharacterReader) {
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
        CrtFile::Line line;
        std::size_t count = 0;
        while (in->ReadLine(line, true) == CrtFile::LineResult::kLine) {
            ASSERT_LT(count, words.size()) << "round " << round;
            ASSERT_TRUE(line.held);
            ASSERT_EQ(line.word, words[count]) << "round " << round << " line " << count;
            ASSERT_EQ(line.offset, offsets[count]) << "round " << round << " line " << count;
            ++count;
        }
        EXPECT_EQ(count, words.size()) << "round " << round;

        // The same words through ForEachLine.
        auto again = CrtFile::Open("f.txt", "rt");
        ASSERT_NE(again, nullptr);
        std::vector<std::string> visited;
        EXPECT_EQ(again->ForEachLine([&](std::string_view word, bool held) {
            EXPECT_TRUE(held);
            visited.emplace_back(word);
            return true;
        }),
                  CrtFile::LineResult::kEnd);
        EXPECT_EQ(visited, words) << "round " << round;
    }
}

TEST_F(CrtFileTest, ForEachLineStopsWhenAskedAndPassesLongLinesAsNotHeld) {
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
    EXPECT_EQ(in->ForEachLine(visit), CrtFile::LineResult::kLine);
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "", "three"}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, false, true}));
    // It goes on from the line after the one it stopped at.
    EXPECT_EQ(in->ForEachLine(visit), CrtFile::LineResult::kEnd);
    EXPECT_EQ(seen.back(), "four");
    auto out = CrtFile::Open("g.txt", "wt");
    EXPECT_EQ(out->ForEachLine(visit), CrtFile::LineResult::kError);
}

}  // namespace
