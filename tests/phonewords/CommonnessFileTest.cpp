// The word commonness file: what the writer takes and writes, what the
// reader gives back, every way a damaged file is told from a whole one, and
// the word data failing with a message that names the file it could not use.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/phonewords/PhonewordFixtures.h"
#include "tests/support/WorkDir.h"

using util::Status;
using util::StatusCode;

namespace {

using phonewords::CommonnessWriter;
using phonewords::WordKind;
using support_test::WriteFile;

using Listed = std::vector<std::tuple<std::string, WordKind, int>>;
using Phrases = std::vector<std::pair<std::string, std::string>>;

// What one read hands out: words and phrases in the order the callbacks get them, and the status
// the reader ends with.
struct ReadBack {
    Listed words;
    Phrases phrases;
    Status status;
};

// Reads the file through one callback for words and one for phrases. Both copy their string views
// into strings, so the result does not depend on how long the reader keeps its text.
ReadBack ReadAll(const std::string& path) {
    ReadBack out;
    out.status = phonewords::ReadCommonnessFile(
        path, {[&](std::string_view word, WordKind kind, int cost) {
                   out.words.emplace_back(std::string(word), kind, cost);
               },
               [&](std::string_view first, std::string_view second) {
                   out.phrases.emplace_back(first, second);
               }});
    return out;
}

constexpr WordKind kD = WordKind::kDictionary;
constexpr WordKind kN = WordKind::kName;

class CommonnessFileTest : public support_test::WorkDirTest {};

TEST_F(CommonnessFileTest, WriterFrontCodesAndReaderReadsBack) {
    // In alphabetical order, as the writer demands. The costs touch both ends of their range, 0
    // and 999, and the last word has the full ten letters.
    const Listed words = {{"a", kD, 165},         {"car", kD, 312},     {"cart", kD, 999},
                          {"cat", kD, 300},       {"cats", kD, 0},      {"dog", kN, 5},
                          {"doghouses", kD, 871}, {"zzzzzzzzzz", kD, 7}};
    const Phrases phrases = {{"car", "cat"}, {"dog", "cats"}};
    CommonnessWriter writer;
    for (const auto& [word, kind, cost] : words) EXPECT_TRUE(writer.Add(word, kind, cost)) << word;
    for (const auto& [first, second] : phrases) EXPECT_TRUE(writer.AddPhrase(first, second));
    std::string text = writer.Finish();
    // Each word line holds the number of leading letters shared with the word before, a letter for
    // the kind, the cost in three digits, and the remaining letters. After "car", "cart" shares
    // three letters and becomes "3d999t"; "cat" then shares only "ca" with "cart" and becomes
    // "2d300t". Phrases are written out in full.
    std::string body =
        "lurovan commonness 2\n0d165a\n0d312car\n3d999t\n2d300t\n3d000s\n0n005dog\n3d871houses\n"
        "0d007zzzzzzzzzz\nphrases\ncar cat\ndog cats\n";
    // The end line counts 8 words and 2 phrases, then gives the hash of all the text before it as
    // sixteen hex digits, padded with zeros.
    char end[64];
    std::snprintf(end, sizeof end, "end: 8 2 %016llx\n",
                  static_cast<unsigned long long>(phonewords::Fnv1a(body)));
    EXPECT_EQ(text, body + end);
    WriteFile("commonness.dat", text);
    ReadBack read = ReadAll("commonness.dat");
    EXPECT_TRUE(read.status.ok()) << read.status.message();
    EXPECT_EQ(read.words, words);
    EXPECT_EQ(read.phrases, phrases);

    // Out of order, twice, not of a to z, too long, empty, a cost out of
    // range, or a word after the phrases: refused, and nothing written.
    const std::string before = writer.Finish();
    const std::tuple<const char*, int> refused[] = {
        {"cab", 5}, {"zzzzzzzzzz", 5},        {"zzzzzzzzzzz", 5},
        {"", 5},    {"\xc3\xa9t\xc3\xa9", 5}, {"zzzzzzzzzzz", 1000}};
    for (const auto& [word, cost] : refused) EXPECT_FALSE(writer.Add(word, kD, cost)) << word;
    EXPECT_FALSE(writer.AddPhrase("car", "cat"));
    EXPECT_FALSE(writer.AddPhrase("Car", "zoo"));
    // Finish can be called again and gives the same text, which shows that the refused entries
    // left no trace in the writer.
    EXPECT_EQ(writer.Finish(), before);
    // On an empty writer "dog" is a good word in good order, so only the cost or the kind can be
    // the reason for these refusals.
    CommonnessWriter fresh;
    EXPECT_FALSE(fresh.Add("dog", kD, 1000));
    EXPECT_FALSE(fresh.Add("dog", kD, -1));
    EXPECT_FALSE(fresh.Add("dog", static_cast<WordKind>('x'), 5));
    // A phrase is taken although neither of its words is listed. From then on the word section is
    // closed, so "dog" with a good cost is refused.
    EXPECT_TRUE(fresh.AddPhrase("dog", "cat"));
    EXPECT_FALSE(fresh.Add("dog", kD, 5));
}

TEST_F(CommonnessFileTest, DamagedFilesAreNamedInOneLine) {
    CommonnessWriter writer;
    for (const char* word : {"car", "cat", "dog", "zoo"}) ASSERT_TRUE(writer.Add(word, kD, 300));
    ASSERT_TRUE(writer.AddPhrase("car", "zoo"));
    ASSERT_TRUE(writer.AddPhrase("dog", "cat"));
    const std::string whole = writer.Finish();
    // Changes the first place where `from` stands and keeps the old end line, so the checksum no
    // longer fits. `from` must occur in the text: replace throws when find comes back with npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    auto cutAfter = [&](const std::string& line) {
        return whole.substr(0, whole.find(line) + line.size());
    };
    // Changed with its end line made again to match, as the writer would.
    auto resummed = [&](const std::string& from, const std::string& to) {
        std::string text = replaced(from, to);
        // The old end line is dropped before hashing, because the sum covers only the lines before
        // it. The counts 4 and 2 are fixed, so this suits only changes that keep the number of
        // words and phrases.
        text.erase(text.find("end: "));
        // Sixteen hex digits and the terminating null.
        char sum[17];
        std::snprintf(sum, sizeof sum, "%016llx",
                      static_cast<unsigned long long>(phonewords::Fnv1a(text)));
        return text + "end: 4 2 " + sum + "\n";
    };
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // Cut short at a line end: in the words, in the phrases, before the
        // end line.
        {cutAfter("0d300dog\n"), "no end line (the file is cut short) at line 4"},
        {cutAfter("car zoo\n"), "no end line (the file is cut short) at line 7"},
        {cutAfter("dog cat\n"), "no end line (the file is cut short) at line 8"},
        // Cut inside a line, words lost with their count kept, a letter or
        // cost changed, lines out of order.
        {whole.substr(0, whole.size() - 5),
         "a checksum that does not match the lines before it at line 9"},
        {replaced("0d300zoo\n", ""), "a count that does not match the lines before it at line 8"},
        {replaced("0d300dog", "0d301dog"),
         "a checksum that does not match the lines before it at line 9"},
        {replaced("0d300dog\n0d300zoo", "0d300zoo\n0d300dog"), "a word out of order at line 5"},
        {replaced("car zoo\ndog cat", "dog cat\ncar zoo"), "a phrase out of order at line 8"},
        // Malformed lines, and lines past the end.
        {replaced("2d300t", "2x300t"), "a malformed word at line 3"},
        {replaced("2d300t", "9d300t"), "a malformed word at line 3"},
        {replaced("2d300t", "2d30t"), "a malformed word at line 3"},
        {replaced("2d300t", "2d300T"), "a malformed word at line 3"},
        // A cost with a sign, which a number parser reads as one below 0.
        {resummed("2d300t", "2d-12t"), "a malformed word at line 3"},
        {replaced("car zoo", "carzoo"), "a malformed phrase at line 7"},
        {replaced("end: 4 2", "end: 4"), "a malformed end line at line 9"},
        {whole + "0d300zzz\n", "a line after the end line at line 10"},
    };
    for (const auto& c : cases) {
        WriteFile("bad.dat", c.text);
        EXPECT_EQ(ReadAll("bad.dat").status.message(), "'bad.dat' is damaged: " + c.message)
            << c.text;
    }
    EXPECT_EQ(ReadAll("absent.dat").status.message(), "Error opening 'absent.dat' for reading");
    // The first line decides whether a file is of this kind at all. An empty file, another format
    // number and a plain word list are therefore called foreign, not damaged, and no line is
    // named.
    for (const char* other : {"", "lurovan commonness 1\n09a\n", "cat\ndog\n"}) {
        WriteFile("other.dat", other);
        EXPECT_EQ(ReadAll("other.dat").status.message(),
                  "'other.dat' is not a word commonness file")
            << other;
    }
}

TEST_F(CommonnessFileTest, WordDataNamesTheFileItCannotUse) {
    phonewords_test::SmallData data;
    data.words = {"cat", "dog"};
    data.listed = {{"cat", 300}, {"dog", 500}};
    ASSERT_TRUE(phonewords_test::LoadSmall(data));  // writes the files

    // No Load in this test succeeds, so the pointer must still be empty at the end: a failed Load
    // hands out no partial data.
    std::shared_ptr<const phonewords::WordData> words;
    EXPECT_EQ(phonewords::WordData::Load({"absent.dat", "offensive.txt"}, words).message(),
              "Error opening 'absent.dat' for reading");
    EXPECT_EQ(phonewords::WordData::Load({"commonness.dat", "absent.txt"}, words).message(),
              "Error opening 'absent.txt' for reading");
    WriteFile("broken.dat", "lurovan commonness 2\n0d300cat\n");
    EXPECT_EQ(phonewords::WordData::Load({"broken.dat", "offensive.txt"}, words).message(),
              "'broken.dat' is damaged: no end line (the file is cut short) at line 2");
    // The offensive list: cut short, or out of order.
    const std::string whole = phonewords_test::OffensiveText({"dog", "pig"});
    // The first text stops after "dog", so a word stands where the closing count belongs. The
    // second has a correct count of 2 and is wrong only in its order.
    const std::pair<std::string, std::string> offensive[] = {
        {whole.substr(0, whole.find("pig")), "its last line does not count its words"},
        {"# test list\npig\ndog\n# 2 words\n", "a word is out of order"},
    };
    for (const auto& [text, message] : offensive) {
        WriteFile("offensive-bad.txt", text);
        EXPECT_EQ(
            phonewords::WordData::Load({"commonness.dat", "offensive-bad.txt"}, words).message(),
            "'offensive-bad.txt' is damaged: " + message);
    }
    // Both data files are good again here, so the dictionary just removed is the one thing left to
    // fail. This failure has a status code of its own, and its message names no file.
    std::remove("dict2.dat");
    Status missing = phonewords::WordData::Load({"commonness.dat", "offensive.txt"}, words);
    EXPECT_EQ(missing.code(), StatusCode::kMissingDictionary);
    EXPECT_EQ(missing.message(), "Missing Dictionary Files");
    EXPECT_FALSE(words);
}

}  // namespace
