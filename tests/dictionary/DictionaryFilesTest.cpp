/*
 * Tests how a word's length selects its dictionary file and how the word is appended to it.
 * Lengths 1 to 10 have a name, spelled "dict" for decoding and "Dict" for adding, and a file on
 * disk is found under either spelling. An append writes a line feed and then the word, and it
 * never creates a file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dictionary/DictionaryFiles.h"
#include "tests/support/WorkDir.h"

using util::Status;

using dictionary::AddWordDictionaryName;
using dictionary::AppendDictionaryWord;
using dictionary::DecodeDictionaryName;

namespace {

using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

class DictionaryFilesTest : public support_test::WorkDirTest {};

TEST(DictionaryNames, BothSpellingsForLengthsOneToTen) {
    for (std::size_t n = 1; n <= 10; ++n) {
        EXPECT_EQ(DecodeDictionaryName(n), "dict" + std::to_string(n) + ".dat");
        EXPECT_EQ(AddWordDictionaryName(n), "Dict" + std::to_string(n) + ".dat");
    }
    for (std::size_t n : {0, 11, 100}) {
        EXPECT_FALSE(DecodeDictionaryName(n).has_value()) << n;
        EXPECT_FALSE(AddWordDictionaryName(n).has_value()) << n;
    }
}

TEST_F(DictionaryFilesTest, AppendsLineEndThenTheWordExactly) {
    struct Case {
        std::string file, before;
        std::vector<std::string> words;
        std::string after;
    };
    // Because the line feed comes first, an empty file gets a blank first line, and a file already
    // ending in LF gets a blank line in between. The last case shows that bytes are written as
    // they are, NUL included.
    const Case cases[] = {
        {"dict3.dat", "dog", {"cat"}, "dog\ncat"},
        {"dict3.dat", "", {"cat", "dog"}, "\ncat\ndog"},
        {"dict3.dat", "cat\n", {"cat"}, "cat\n\ncat"},  // a file ending in LF
        {"Dict3.dat", "cat", {"cat"}, "cat\ncat"},      // the same word twice
        {"dict1.dat", "", {"a"}, "\na"},
        {"dict10.dat", "", {"typewriter"}, "\ntypewriter"},
        {"dict5.dat", "", {"a b.1"}, "\na b.1"},  // blanks and digits count
        {"dict4.dat", "", {std::string("\0\r\x1A\xff", 4)}, std::string("\n\0\r\x1A\xff", 5)},
    };
    for (const Case& c : cases) {
        WriteFile(c.file, c.before);
        for (const std::string& word : c.words) {
            Status status = AppendDictionaryWord(word);
            EXPECT_TRUE(status.ok()) << status.message();
        }
        // The file is removed after this check, or "dict3.dat" would still lie beside the
        // "Dict3.dat" of a later case.
        EXPECT_EQ(ReadFile(c.file), c.after) << c.file;
        ::unlink(c.file.c_str());
    }
}

TEST_F(DictionaryFilesTest, MissingOrUnwritableFileIsNeverCreated) {
    // Length 5 has a name but no file here, while lengths 0 and 11 have no name at all; the
    // message is the same.
    for (const std::string& word : {std::string("hello"), std::string(""), std::string(11, 'a')}) {
        Status status = AppendDictionaryWord(word);
        EXPECT_EQ(status.message(), "Missing Dictionary Files") << word;
    }
    ASSERT_EQ(::mkdir("dict3.dat", 0755), 0);
    EXPECT_EQ(AppendDictionaryWord("cat").message(), "Missing Dictionary Files");
    EXPECT_FALSE(Exists("Dict5.dat"));
    EXPECT_FALSE(Exists("Dict0.dat"));
}

}  // namespace
