// The word commonness file: what the writer takes and writes, what the
// reader gives back and what it refuses, and the word data failing with a
// message that names the file it could not use.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/phonewords/PhonewordFixtures.h"
#include "tests/support/WorkDir.h"

namespace {

using phonewords::CommonnessReader;
using phonewords::CommonnessWriter;
using testing_support::WriteFile;

using Listed = std::vector<std::pair<std::string, int>>;

// Every word of the file at `path` with its commonness, and whether the
// reading failed.
std::pair<Listed, bool> ReadAll(const std::string& path) {
    CommonnessReader reader;
    Status opened = reader.Open(path);
    EXPECT_TRUE(opened.ok()) << opened.message();
    Listed words;
    std::string_view word;
    int commonness = 0;
    while (reader.Next(word, commonness)) words.emplace_back(std::string(word), commonness);
    return {words, reader.failed()};
}

class CommonnessFileTest : public testing_support::WorkDirTest {};

TEST_F(CommonnessFileTest, WriterFrontCodesAndReaderReadsBack) {
    const Listed words = {{"a", 9},    {"car", 9}, {"cart", 3},      {"cat", 9},
                          {"cats", 0}, {"dog", 5}, {"doghouses", 1}, {"zzzzzzzzzz", 7}};
    CommonnessWriter writer;
    for (const auto& [word, commonness] : words) EXPECT_TRUE(writer.Add(word, commonness)) << word;
    EXPECT_EQ(writer.text(),
              "lurovan commonness 1\n09a\n09car\n33t\n29t\n30s\n05dog\n31houses\n07zzzzzzzzzz\n");
    WriteFile("commonness.dat", writer.text());
    auto [read, failed] = ReadAll("commonness.dat");
    EXPECT_FALSE(failed);
    EXPECT_EQ(read, words);

    // Out of order, twice, not of a to z, too long, empty, or a commonness
    // out of range: refused, and nothing written for it.
    const std::string before = writer.text();
    const std::pair<const char*, int> refused[] = {
        {"cab", 5}, {"zzzzzzzzzz", 5}, {"zzzzzzzzzzz", 5}, {"", 5}, {"\xc3\xa9t\xc3\xa9", 5}};
    for (const auto& [word, commonness] : refused)
        EXPECT_FALSE(writer.Add(word, commonness)) << word;
    CommonnessWriter fresh;
    EXPECT_FALSE(fresh.Add("Dog", 5));
    EXPECT_FALSE(fresh.Add("dog", 10));
    EXPECT_FALSE(fresh.Add("dog", -1));
    EXPECT_TRUE(fresh.Add("dog", 9));
    EXPECT_EQ(writer.text(), before);
    EXPECT_EQ(fresh.text(), "lurovan commonness 1\n09dog\n");
}

TEST_F(CommonnessFileTest, ReaderRefusesWhatIsNoCommonnessFile) {
    CommonnessReader missing;
    EXPECT_EQ(missing.Open("absent.dat").message(), "Error opening 'absent.dat' for reading");
    WriteFile("other.dat", "lurovan commonness 2\n09a\n");
    CommonnessReader other;
    EXPECT_EQ(other.Open("other.dat").message(), "'other.dat' is not a word commonness file");
    std::string_view word;
    int commonness = 0;
    EXPECT_FALSE(other.Next(word, commonness));

    // A malformed line ends the reading there, with the words before it.
    const char* malformed[] = {
        "49x",          // shares more letters than the word before has
        "0x",           // too short
        "x9dog",        // no count of shared letters
        "0Xdog",        // no commonness
        "09Dog",        // a letter not of a to z
        "29ttttttttt",  // eleven letters
        "39",           // no letters of its own: the word before again
    };
    for (const char* line : malformed) {
        WriteFile("bad.dat", std::string("lurovan commonness 1\n09car\n") + line + "\n09zoo\n");
        auto [read, failed] = ReadAll("bad.dat");
        EXPECT_TRUE(failed) << line;
        EXPECT_EQ(read, (Listed{{"car", 9}})) << line;
    }
}

TEST_F(CommonnessFileTest, WordDataNamesTheFileItCannotUse) {
    phoneword_testing::SmallData data;
    data.words = {"cat", "dog"};
    data.listed = {{"cat", 9}, {"dog", 5}};
    ASSERT_TRUE(phoneword_testing::LoadSmall(data));  // writes the files

    std::shared_ptr<const phonewords::WordData> words;
    EXPECT_EQ(phonewords::WordData::Load({"absent.dat", "offensive.txt"}, words).message(),
              "Error opening 'absent.dat' for reading");
    EXPECT_EQ(phonewords::WordData::Load({"commonness.dat", "absent.txt"}, words).message(),
              "Error opening 'absent.txt' for reading");
    WriteFile("broken.dat", "lurovan commonness 1\n09cat\n9\n");
    EXPECT_EQ(phonewords::WordData::Load({"broken.dat", "offensive.txt"}, words).message(),
              "Error reading 'broken.dat'");
    WriteFile("other.dat", "cat\ndog\n");
    EXPECT_EQ(phonewords::WordData::Load({"other.dat", "offensive.txt"}, words).message(),
              "'other.dat' is not a word commonness file");
    std::remove("dict2.dat");
    Status missing = phonewords::WordData::Load({"commonness.dat", "offensive.txt"}, words);
    EXPECT_EQ(missing.code(), StatusCode::kMissingDictionary);
    EXPECT_EQ(missing.message(), "Missing Dictionary Files");
    EXPECT_FALSE(words);
}

}  // namespace
