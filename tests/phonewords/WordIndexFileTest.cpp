// The word index file: what is written is what is mapped, array by array
// (every word, every lookup and every short-key flag), with its key; and a
// write that cannot be made leaves nothing behind. Lookups of a start grown
// digit by digit, in the built and the mapped index alike.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "phonewords/WordIndexFile.h"
#include "tests/phonewords/PhonewordFixtures.h"
#include "tests/support/WorkDir.h"

using util::Status;

namespace {

using phonewords::WordData;

class WordIndexFileTest : public support_test::WorkDirTest {};

// Every digit string of `length` digits 2 to 9, in turn.
template <typename Visit>
void ForEachDigits(std::size_t length, Visit&& visit) {
    std::string digits(length, '2');
    for (;;) {
        visit(digits);
        std::size_t at = length;
        while (at > 0 && digits[at - 1] == '9') digits[--at] = '2';
        if (at == 0) return;
        ++digits[at - 1];
    }
}

void ExpectSameWords(const WordData& built, const WordData& mapped) {
    ASSERT_EQ(mapped.size(), built.size());
    ASSERT_EQ(mapped.MemoryUsed(), built.MemoryUsed());
    for (std::uint32_t id = 0; id < built.size(); ++id) {
        const WordData::Word& a = built.word(id);
        const WordData::Word& b = mapped.word(id);
        ASSERT_EQ(mapped.letters(id), built.letters(id));
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << built.letters(id);
        // Every word's digits look up the same run of entries.
        std::string digits = phonewords_test::Digits(std::string(built.letters(id)));
        auto x = built.Lookup(digits);
        auto y = mapped.Lookup(digits);
        ASSERT_EQ(y.size(), x.size()) << digits;
        ASSERT_EQ(std::memcmp(x.data(), y.data(), x.size_bytes()), 0) << digits;
    }
    for (std::size_t length = 1; length <= WordData::kShortKey; ++length) {
        ForEachDigits(length, [&](const std::string& digits) {
            ASSERT_EQ(mapped.Continues(digits), built.Continues(digits)) << digits;
            ASSERT_EQ(mapped.Lookup(digits).size(), built.Lookup(digits).size()) << digits;
        });
    }
}

TEST_F(WordIndexFileTest, WhatIsWrittenIsWhatIsMapped) {
    std::shared_ptr<const WordData> built = phonewords_test::ShippedWords();
    ASSERT_GT(built->size(), 10000u);
    phonewords::IndexKey key;
    key.stampedNs = 1234567890123456789;
    key.sources = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    ASSERT_TRUE(phonewords::WriteWordIndex(*built, key, dir() + "/words.idx").ok());
    phonewords::MappedIndex mapped = phonewords::MapWordIndex(dir() + "/words.idx");
    ASSERT_NE(mapped.words, nullptr);
    EXPECT_EQ(mapped.key.stampedNs, key.stampedNs);
    ASSERT_EQ(mapped.key.sources.size(), 2u);
    EXPECT_EQ(std::memcmp(mapped.key.sources.data(), key.sources.data(),
                          2 * sizeof(phonewords::SourceStamp)),
              0);
    ExpectSameWords(*built, *mapped.words);
    // The mapping outlives the file's name.
    ASSERT_EQ(::unlink("words.idx"), 0);
    EXPECT_EQ(mapped.words->letters(0), built->letters(0));
}

TEST_F(WordIndexFileTest, AWriteThatCannotBeMadeLeavesNothing) {
    std::shared_ptr<const WordData> built = phonewords_test::ShippedWords();
    // The name is a folder's: the file is written, the rename fails.
    ASSERT_EQ(::mkdir("taken", 0755), 0);
    support_test::WriteFile("taken/file", "kept");
    Status written = phonewords::WriteWordIndex(*built, {}, dir() + "/taken");
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.message().find("taken"), std::string::npos) << written.message();
    std::vector<std::string> left;
    DIR* folder = ::opendir(".");
    ASSERT_NE(folder, nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.') left.push_back(entry->d_name);
    }
    ::closedir(folder);
    EXPECT_EQ(left, std::vector<std::string>{"taken"});
    EXPECT_EQ(support_test::ReadFile("taken/file"), "kept");
    // Into a folder that is not there: refused.
    EXPECT_FALSE(phonewords::WriteWordIndex(*built, {}, dir() + "/absent/words.idx").ok());
    EXPECT_EQ(phonewords::MapWordIndex(dir() + "/absent/words.idx").words, nullptr);
    EXPECT_EQ(phonewords::MapWordIndex(dir() + "/taken").words, nullptr);  // not a file
}

// A start grown one digit at a time finds what its digits find, from the
// index as mapped: every short string, and every prefix of every word.
TEST_F(WordIndexFileTest, AGrownStartLooksUpWhatItsDigitsDo) {
    std::shared_ptr<const WordData> built = phonewords_test::ShippedWords();
    const std::string file = dir() + "/words.idx";
    ASSERT_TRUE(phonewords::WriteWordIndex(*built, phonewords::IndexKey{}, file).ok());
    phonewords::MappedIndex mapped = phonewords::MapWordIndex(file);
    ASSERT_NE(mapped.words, nullptr);
    auto expectSame = [&](const std::string& digits) {
        WordData::DigitCode code;
        for (std::size_t length = 1; length <= digits.size(); ++length) {
            code.Append(digits[length - 1]);
            std::string prefix = digits.substr(0, length);
            for (const WordData* data : {built.get(), mapped.words.get()}) {
                auto byCode = data->Lookup(code);
                auto byDigits = data->Lookup(prefix);
                ASSERT_EQ(byCode.data(), byDigits.data()) << prefix;
                ASSERT_EQ(byCode.size(), byDigits.size()) << prefix;
                ASSERT_EQ(data->Continues(code), data->Continues(prefix)) << prefix;
            }
        }
    };
    for (std::size_t length = 1; length <= WordData::kShortKey; ++length)
        ForEachDigits(length, expectSame);
    for (std::uint32_t id = 0; id < built->size(); ++id)
        expectSame(phonewords_test::Digits(std::string(built->letters(id))));
    // Longer than any word: nothing, and nothing goes on.
    WordData::DigitCode tooLong;
    for (int k = 0; k <= 10; ++k) tooLong.Append('2');
    EXPECT_TRUE(built->Lookup(tooLong).empty());
    EXPECT_FALSE(built->Continues(tooLong));
}

}  // namespace
