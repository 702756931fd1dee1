/*
 * Supplies the phoneword tests with word data, either the build's shipped dictionaries or a small
 * set written on the spot. For the small set, text builders sort the entries and format them, the
 * results go to files in the working directory, and the same loader reads them back. Both loads
 * depend on the process's current directory, and a failed load is recorded as a test failure
 * without stopping the test.
 */
#include "tests/phonewords/PhonewordFixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>

#include "tests/support/WorkDir.h"

using util::Status;

namespace phonewords_test {

using support_test::WriteFile;

std::shared_ptr<const phonewords::WordData> ShippedWords() {
    static std::shared_ptr<const phonewords::WordData> words = [] {
        std::string dir = LUROVAN_DICTIONARY_DIR;
        // The dictionaries are looked up in the working directory, so it is switched for the load
        // and restored afterwards; otherwise later relative paths would resolve in the dictionary
        // directory.
        char previous[4096];
        EXPECT_NE(::getcwd(previous, sizeof previous), nullptr);
        EXPECT_EQ(::chdir(dir.c_str()), 0);
        std::shared_ptr<const phonewords::WordData> loaded;
        Status status = phonewords::WordData::Load(
            {dir + "/commonness.dat", dir + "/offensive-words.txt"}, loaded);
        EXPECT_TRUE(status.ok()) << status.message();
        EXPECT_EQ(::chdir(previous), 0);
        return loaded;
    }();
    return words;
}

std::string CommonnessText(const SmallData& data) {
    std::vector<std::tuple<std::string, phonewords::WordKind, int>> listed;
    for (const auto& [word, cost] : data.listed)
        listed.emplace_back(word, phonewords::WordKind::kDictionary, cost);
    for (const auto& [word, cost] : data.names)
        listed.emplace_back(word, phonewords::WordKind::kName, cost);
    // Dictionary words and names merge into one order, by word, then kind, then cost.
    std::sort(listed.begin(), listed.end());
    phonewords::CommonnessWriter writer;
    for (const auto& [word, kind, cost] : listed) EXPECT_TRUE(writer.Add(word, kind, cost)) << word;
    auto phrases = data.phrases;
    // Pairs are ordered by their joined text, so bad and face compare as "bad face".
    std::sort(phrases.begin(), phrases.end(), [](const auto& a, const auto& b) {
        return a.first + " " + a.second < b.first + " " + b.second;
    });
    for (const auto& [first, second] : phrases) EXPECT_TRUE(writer.AddPhrase(first, second));
    return writer.Finish();
}

std::string OffensiveText(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    std::string text = "# test list\n";
    for (const std::string& word : words) text += word + "\n";
    // The closing line states the word count: four words give "# 4 words".
    return text + "# " + std::to_string(words.size()) + " words\n";
}

std::shared_ptr<const phonewords::WordData> LoadSmall(const SmallData& data) {
    std::vector<std::string> files(11);
    for (const std::string& word : data.words) {
        // The index is the word's length, with longer words sharing file 10; slot 0 is never
        // written.
        std::string& file = files[std::min<std::size_t>(word.size(), 10)];
        if (!file.empty()) file += '\n';
        file += word;
    }
    for (int n = 1; n <= 10; ++n) WriteFile("dict" + std::to_string(n) + ".dat", files[n]);
    WriteFile("commonness.dat", CommonnessText(data));
    WriteFile("offensive.txt", OffensiveText(data.offensive));
    std::shared_ptr<const phonewords::WordData> loaded;
    Status status = phonewords::WordData::Load({"commonness.dat", "offensive.txt"}, loaded);
    EXPECT_TRUE(status.ok()) << status.message();
    return loaded;
}

std::string Digits(const std::string& phoneword) {
    std::string digits;
    for (char c : phoneword) {
        if (c >= '0' && c <= '9') digits += c;
        if (char d = phonewords::LetterDigit(c)) digits += d;
    }
    return digits;
}

}  // namespace phonewords_test
