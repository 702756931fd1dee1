/*
 * Tests the matcher that compares the lines of "combos.dat" with a dictionary and writes the hits
 * to "matches.dat". Fixed cases pin down the report's order, repeats and line ends; the others
 * compare it byte for byte with a nested-loop reference on random, generated, altered and very
 * large files. The report follows the order of the combinations, and a word is listed once for
 * every pair of equal lines. A successful match removes "combos.dat", so each run needs a new one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "dictionary/DictionaryMatcher.h"
#include "keypad/CombinationGenerator.h"
#include "tests/support/ReferenceMatcher.h"
#include "tests/support/WorkDir.h"

using util::Status;

using dictionary::MatchDictionary;

using keypad::GenerateCombinations;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

const std::string kHeader228 =
    "Matche(s) for 228...\r\n---------------------------------------------------\r\n";

class DictionaryMatcherTest : public support_test::WorkDirTest {};

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST_F(DictionaryMatcherTest, ReportsForTheExamples) {
    struct Case {
        const char* name;
        std::string dictionary;
        std::string body;  // the report after the header
    };
    // The combinations of 228 run from "aat" to "ccv" with the last letter changing fastest, so
    // "act" is number 6, "bat" 9 and "cat" 18, counted from 0. One CR before the LF belongs to the
    // line end, but in "cat\r\r\n" the first CR stays in the word and spoils the match. A line
    // ended by 0x1A still counts, so "act" is found and "bat" after it is not.
    const Case cases[] = {
        {"combination order, not dictionary order", "bat\ncat\nact", "act\r\nbat\r\ncat\r\n"},
        {"as the add-word command writes it", "\nbat\ncat\nact", "act\r\nbat\r\ncat\r\n"},
        {"crlf dictionary", "bat\r\ncat\r\nact\r\n", "act\r\nbat\r\ncat\r\n"},
        {"the last combination", "ccv", "ccv\r\n"},
        {"a word twice, listed twice", "cat\ndog\ncat", "cat\r\ncat\r\n"},
        {"a word 300 times, listed 300 times", Repeat("cat\n", 300) + "bat",
         "bat\r\n" + Repeat("cat\r\n", 300)},
        {"case counts", "Cat\nCAT", "No Matches Found"},
        {"empty dictionary", "", "No Matches Found"},
        {"wrong lengths and bytes",
         "ca\ncatt\nca t\ncat\r\r\nca\x1A"
         "t",
         "No Matches Found"},
        {"text ends at ctrl-z", "act\x1A\nbat", "act\r\n"},
    };
    for (const Case& c : cases) {
        WriteFile("dict3.dat", c.dictionary);
        ASSERT_TRUE(GenerateCombinations("228").ok());
        Status status = MatchDictionary("228", "dict3.dat");
        ASSERT_TRUE(status.ok()) << c.name << ": " << status.message();
        EXPECT_EQ(ReadFile("matches.dat"), kHeader228 + c.body) << c.name;
        EXPECT_FALSE(Exists("combos.dat")) << c.name;
        EXPECT_EQ(ReadFile("dict3.dat"), c.dictionary) << c.name;
    }
}

// The digit 0 has no letters, so "20" has no combination that could match "aa" or "ab".
// "typewriter" and "typewrites" share one number because r and s are both on 7.
TEST_F(DictionaryMatcherTest, LongNumbersAndNumbersWithoutLetters) {
    WriteFile("dict9.dat", "telephone");
    WriteFile("dict10.dat", "typewriter\ntypewrites");
    WriteFile("dict2.dat", "aa\nab");
    struct Case {
        std::string number, dictionary, body;
    };
    const Case cases[] = {
        {"835374663", "dict9.dat", "telephone\r\n"},
        {"8973974837", "dict10.dat", "typewriter\r\ntypewrites\r\n"},
        {"20", "dict2.dat", "No Matches Found"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(GenerateCombinations(c.number).ok());
        ASSERT_TRUE(MatchDictionary(c.number, c.dictionary).ok());
        EXPECT_EQ(ReadFile("matches.dat"),
                  "Matche(s) for " + c.number +
                      "...\r\n---------------------------------------------------\r\n" + c.body);
    }
}

// The report is created last: when the dictionary or the combinations are missing, there is no
// "matches.dat" at all. A failure leaves "combos.dat" in place, and for the decode command
// DecodeCleanUp decides what becomes of it.
TEST_F(DictionaryMatcherTest, FailuresInTheOrderTheFilesOpen) {
    struct Case {
        const char* name;
        bool dictionary, combos, matchesBlocked;
        std::optional<std::string> dictionaryName;
        std::string message;
        bool combosLeft;
    };
    const Case cases[] = {
        {"no dictionary for the length", true, true, false, std::nullopt,
         "Missing Dictionary Files", true},
        {"dictionary missing", false, true, false, "dict3.dat", "Missing Dictionary Files", true},
        {"combos missing", true, false, false, "dict3.dat",
         "Error opening 'combos.dat' for reading", false},
        {"report cannot be made", true, true, true, "dict3.dat",
         "Error opening 'matches.dat' for writing", true},
    };
    for (const Case& c : cases) {
        ::unlink("dict3.dat");
        ::unlink("combos.dat");
        ::rmdir("matches.dat");
        if (c.dictionary) WriteFile("dict3.dat", "cat");
        if (c.combos) WriteFile("combos.dat", "cat\r\n");
        if (c.matchesBlocked) {
            ASSERT_EQ(::mkdir("matches.dat", 0755), 0);
        }
        Status status = MatchDictionary("228", c.dictionaryName);
        EXPECT_EQ(status.message(), c.message) << c.name;
        EXPECT_EQ(Exists("combos.dat"), c.combosLeft) << c.name;
        if (!c.matchesBlocked) {
            EXPECT_FALSE(Exists("matches.dat")) << c.name;
        }
    }
}

// Random lines over awkward bytes, some long, the dictionary drawing many of
// its lines from the combinations so that matches happen.
struct RandomFiles {
    std::string combos, dictionary;
};

// About 3 pieces in 100 are 1000 to 2999 bytes long, the others 0 to 4. A piece can itself hold
// CR, LF or NUL, so one piece may make several lines. withEndOfText adds 0x1A to the bytes drawn.
RandomFiles MakeRandomFiles(std::mt19937& random, std::size_t comboLines, std::size_t dictLines,
                            bool withEndOfText) {
    // The length 6 is given because the literal contains a NUL, which would otherwise end it.
    const std::string alphabet = std::string("ab\r\n\0\xff", 6) + (withEndOfText ? "\x1A" : "");
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    auto randomBytes = [&] {
        std::size_t length = pick(100) < 3 ? 1000 + pick(2000) : pick(5);
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i) bytes += alphabet[pick(alphabet.size())];
        return bytes;
    };
    std::vector<std::string> pieces;
    RandomFiles files;
    for (std::size_t i = 0; i < comboLines; ++i) {
        std::string piece = randomBytes();
        pieces.push_back(piece);
        files.combos += piece + (pick(4) ? "\r\n" : "\n");
    }
    for (std::size_t i = 0; i < dictLines; ++i) {
        files.dictionary +=
            (pick(2) && !pieces.empty() ? pieces[pick(pieces.size())] : randomBytes()) +
            (pick(2) ? "\r\n" : "\n");
    }
    // Takes off one byte, not a whole line end: after CRLF a lone CR is left at the end of the
    // file.
    if (pick(2) && !files.combos.empty()) files.combos.pop_back();
    return files;
}

// The reference reads the same two files but writes its own report, and it has to run first
// because MatchDictionary removes "combos.dat". A failed ASSERT leaves only this function, so the
// caller goes on with its next case; the label tells which one failed.
void ExpectSameAsReference(const std::string& number, const RandomFiles& files,
                           const std::string& label) {
    WriteFile("dict.dat", files.dictionary);
    WriteFile("combos.dat", files.combos);
    ASSERT_TRUE(support_test::ReferenceMatch(number, "dict.dat", "reference.dat")) << label;
    Status status = MatchDictionary(number, "dict.dat");
    ASSERT_TRUE(status.ok()) << label << ": " << status.message();
    ASSERT_EQ(ReadFile("matches.dat"), ReadFile("reference.dat")) << label;
}

TEST_F(DictionaryMatcherTest, SameReportAsTheNestedLoopOnRandomFiles) {
    std::mt19937 random(20261222);
    // The combinations come from 1 to 40 pieces and the dictionary from 1 to 50. Every fifth
    // round, 12 of the 60, can contain 0x1A. The number has a line feed in it, so the way the
    // header writes it is compared too.
    for (int round = 0; round < 60; ++round) {
        RandomFiles files =
            MakeRandomFiles(random, 1 + round % 40, 1 + (round * 7) % 50, round % 5 == 0);
        ExpectSameAsReference("2\n8", files, "round " + std::to_string(round));
    }
}

TEST_F(DictionaryMatcherTest, SameReportAcrossBlocks) {
    // More combinations than one block holds, with duplicates far apart.
    RandomFiles files;
    for (int i = 0; i < 300000; ++i) {
        // Appended piece by piece: "w" + std::to_string(...) trips a false
        // -Wrestrict in GCC 12 at -O3.
        files.combos += 'w';
        files.combos += std::to_string(i % 150000);
        files.combos += "\r\n";
    }
    // Each combination occurs twice, 150000 lines apart, so the report has to list w0, w7, w7,
    // w149999 and then the same four again. Bringing the two occurrences together would change the
    // order.
    files.dictionary = "w7\nw149999\nw7\r\nw0";
    ExpectSameAsReference("7", files, "blocks");
}

TEST_F(DictionaryMatcherTest, SameReportWithLinesLongerThanTheBuffer) {
    std::string huge(300 * 1024, 'h');
    // A CR without a LF after it is part of the line and must not split it.
    huge[1000] = '\r';
    RandomFiles files;
    files.combos = "a\n" + huge + "\r\n" + huge + "x\n" + huge + "\n" + huge;
    // Three combinations and two dictionary lines equal the huge word, which makes six hits
    // besides the one for "a". The near misses have one byte more at the end or one fewer at the
    // front.
    files.dictionary = huge + "\r\na\n" + huge + "y\n" + huge + "\n" + huge.substr(1);
    ExpectSameAsReference("7", files, "huge lines");
    // Makes sure the two reports are not equal merely because nothing matched.
    EXPECT_GT(ReadFile("matches.dat").size(), 3 * huge.size());
}

// Words near the combinations of `number`: combinations themselves, some
// several times, and words that differ from one in a single way.
std::string NearDictionary(std::mt19937& random, const std::string& combos, std::size_t lines) {
    // Splits at LF and drops one CR. No line may be empty, because the changes below pick a
    // position inside the word.
    std::vector<std::string> words;
    for (std::size_t at = 0; at < combos.size();) {
        std::size_t end = combos.find('\n', at);
        if (end == std::string::npos) end = combos.size();
        std::string word = combos.substr(at, end - at);
        if (!word.empty() && word.back() == '\r') word.pop_back();
        words.push_back(word);
        at = end + 1;
    }
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::string dictionary;
    for (std::size_t i = 0; i < lines; ++i) {
        std::string word = words.empty() ? "abc" : words[pick(words.size())];
        // Six of the ten draws lead to a change and four keep the combination. Flipping bit 0x20
        // turns "t" into "T". The newly drawn letter can happen to be the old one, which also
        // leaves the word as it was.
        switch (pick(10)) {
            case 0:
                word[pick(word.size())] ^= 0x20;
                break;  // upper case
            case 1:
                word[pick(word.size())] = static_cast<char>('a' + pick(26));
                break;  // another letter
            case 2:
                word.pop_back();
                break;  // shorter
            case 3:
                word += word.back();
                break;  // longer
            case 4:
                word += '\r';
                break;  // a CR that stays
            case 5:
                word.clear();
                break;  // empty line
            default:
                break;  // the combination
        }
        dictionary += word + (pick(3) ? "\n" : "\r\n");
    }
    if (pick(2) && !dictionary.empty()) dictionary.pop_back();  // no line end after the last
    return dictionary;
}

TEST_F(DictionaryMatcherTest, SameReportAsTheNestedLoopForGeneratedFiles) {
    std::mt19937 random(8675309);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < 40; ++round) {
        std::string number;
        // Thirty short numbers give up to 3^5 = 243 combinations, then ten of 7 or 8 digits give
        // 2187 or 6561. The digits run from 2 to 9, so each has letters and no combination is
        // empty.
        std::size_t length = round < 30 ? 1 + pick(5) : 7 + pick(2);
        for (std::size_t i = 0; i < length; ++i) number += static_cast<char>('2' + pick(8));
        ASSERT_TRUE(GenerateCombinations(number).ok());
        RandomFiles files;
        files.combos = ReadFile("combos.dat");
        files.dictionary = NearDictionary(random, files.combos, round < 30 ? 1 + pick(60) : 300);
        ExpectSameAsReference(number, files, "number " + number);
    }
}

TEST_F(DictionaryMatcherTest, SameReportWhenTheCombinationsFileIsNotTheGeneratedOne) {
    // A combinations file that is not exactly what the generator writes for
    // the number still gives the report of the nested loop.
    ASSERT_TRUE(GenerateCombinations("2287").ok());
    const std::string generated = ReadFile("combos.dat");  // 81 lines of 6 bytes
    const std::size_t line = 6;
    struct Case {
        const char* name;
        std::string combos;
        std::string number = "2287";
    };
    const Case cases[] = {
        {"as generated", generated},
        {"last line missing", generated.substr(0, generated.size() - line)},
        {"first line missing", generated.substr(line)},
        {"a line more", generated + "aatp\r\n"},
        {"an empty line more", generated + "\r\n"},
        {"two lines swapped",
         generated.substr(line, line) + generated.substr(0, line) + generated.substr(2 * line)},
        {"a letter changed",
         generated.substr(0, 40 * line) + "cctp" + generated.substr(40 * line + 4)},
        {"upper case", generated.substr(0, 3) + "T" + generated.substr(4)},
        {"LF line ends",
         [&] {
             std::string lf;
             for (char c : generated)
                 if (c != '\r') lf += c;
             return lf;
         }()},
        {"no line end after the last", generated.substr(0, generated.size() - 2)},
        {"ctrl-z in the middle",
         generated.substr(0, 10 * line) + "\x1A" + generated.substr(10 * line)},
        {"ctrl-z at the end", generated + "\x1A"
                                          "garbage"},
        {"a lone CR in a line", generated.substr(0, 4) + "\r" + generated.substr(4)},
        {"a long line",
         generated.substr(0, line) + std::string(140000, 'a') + "\r\n" + generated.substr(line)},
        {"empty file", ""},
        {"file of another number", generated, "2288"},
        {"file of a number with a 0", generated, "2280"},
    };
    std::mt19937 random(99);
    for (const Case& c : cases) {
        RandomFiles files;
        files.combos = c.combos;
        // The added lines give the altered files something to match. The last one, which has no
        // line end, equals the long line of one case.
        files.dictionary = NearDictionary(random, generated, 120) + "\naatp\ncctp\naaTp\n" +
                           std::string(140000, 'a');
        ExpectSameAsReference(c.number, files, c.name);
    }

    // Ten letters: a change at any position is seen.
    ASSERT_TRUE(GenerateCombinations("2222222222").ok());
    const std::string ten = ReadFile("combos.dat");
    for (std::size_t position : {0u, 3u, 4u, 7u, 8u, 9u}) {
        RandomFiles files;
        files.combos = ten;
        std::size_t at = 5000 * 12 + position;
        files.combos[at] = files.combos[at] == 'c' ? 'a' : 'c';
        files.dictionary =
            NearDictionary(random, ten, 12) + "\n" + files.combos.substr(5000 * 12, 10);
        ExpectSameAsReference("2222222222", files,
                              "ten letters, position " + std::to_string(position));
    }
}

}  // namespace
