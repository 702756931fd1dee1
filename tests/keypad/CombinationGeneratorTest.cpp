/*
 * Runs GenerateCombinations in a working folder and checks the combos.dat it leaves there. Short
 * numbers are compared byte for byte. Long ones go through ExpectOrderedLines, which checks size,
 * line ends, letters and order, and then only the first and last words are compared. The remaining
 * tests put something in the file's place beforehand, a larger file or a directory, and look at
 * what the call makes of it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "keypad/CombinationGenerator.h"
#include "tests/support/WorkDir.h"

using util::Status;

using keypad::GenerateCombinations;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

class CombinationGeneratorTest : public support_test::WorkDirTest {};

// Checks every line is `length` letters + CR LF, in strictly ascending order.
void ExpectOrderedLines(const std::string& file, std::size_t length, std::size_t lines) {
    // The exact size comes first, since the loop below cuts views at fixed offsets and relies on
    // all of them lying inside the file.
    ASSERT_EQ(file.size(), lines * (length + 2));
    std::string_view previous;
    for (std::size_t i = 0; i < lines; ++i) {
        std::string_view line(file.data() + i * (length + 2), length + 2);
        ASSERT_EQ(line.substr(length), "\r\n") << i;
        std::string_view word = line.substr(0, length);
        ASSERT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos);
        if (i > 0) {
            // Strictly less also rules out a word that appears twice.
            ASSERT_LT(previous, word) << i;
        }
        previous = word;
    }
}

TEST_F(CombinationGeneratorTest, WholeFiles) {
    struct Case {
        std::string number;
        std::string bytes;
    };
    const Case cases[] = {
        {"2", "a\r\nb\r\nc\r\n"},
        {"23", "ad\r\nae\r\naf\r\nbd\r\nbe\r\nbf\r\ncd\r\nce\r\ncf\r\n"},
        {"79",
         "pw\r\npx\r\npy\r\npz\r\nqw\r\nqx\r\nqy\r\nqz\r\n"
         "rw\r\nrx\r\nry\r\nrz\r\nsw\r\nsx\r\nsy\r\nsz\r\n"},
        {"", ""},
        {"20", ""},
        {"1", ""},
        {"2130", ""},
        {"2*3", ""},
        {"2222222220", ""},
        {"2\n", ""},
    };
    // A number with no combinations still succeeds and leaves an empty file, so the status and the
    // existence are checked apart from the bytes.
    for (const Case& c : cases) {
        ASSERT_TRUE(GenerateCombinations(c.number).ok()) << c.number;
        ASSERT_TRUE(Exists("combos.dat"));
        EXPECT_EQ(ReadFile("combos.dat"), c.bytes) << c.number;
    }
}

TEST_F(CombinationGeneratorTest, LargestNumbers) {
    struct Case {
        std::string number;
        std::size_t lines;
        std::string first, last;
    };
    // The line count is the product of the group sizes: 228 gives 3 * 3 * 3 = 27, ten sevens give
    // 4^10 = 1048576.
    const Case cases[] = {
        {"228", 27, "aat", "ccv"},
        {"7777777777", 1048576, "pppppppppp", "ssssssssss"},
        {"2222222222", 59049, "aaaaaaaaaa", "cccccccccc"},
        {"9999999999", 1048576, "wwwwwwwwww", "zzzzzzzzzz"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(GenerateCombinations(c.number).ok());
        std::string file = ReadFile("combos.dat");
        ExpectOrderedLines(file, c.number.size(), c.lines);
        EXPECT_EQ(file.substr(0, c.number.size()), c.first);
        // The last word starts its own length plus two bytes, the CR LF, before the end.
        EXPECT_EQ(file.substr(file.size() - c.number.size() - 2, c.number.size()), c.last);
    }
}

TEST_F(CombinationGeneratorTest, ReplacesAnExistingFileOfAnySize) {
    // Five MiB is far longer than the nine bytes written next, so a file that was not truncated
    // would show its old tail.
    WriteFile("combos.dat", std::string(5 << 20, 'z'));
    ASSERT_TRUE(GenerateCombinations("2").ok());
    EXPECT_EQ(ReadFile("combos.dat"), "a\r\nb\r\nc\r\n");
}

TEST_F(CombinationGeneratorTest, UnwritableFileFailsWithoutWriting) {
    // A directory of that name makes opening it for writing fail whatever the user's permissions.
    ASSERT_EQ(::mkdir("combos.dat", 0755), 0);
    Status status = GenerateCombinations("228");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "Error opening 'combos.dat' for writing");
}

}  // namespace
