// Dictionaries no word list would be: zero bytes, CR, lone LF, 0x1A and
// bytes 0x80 to 0xFF around the words, lines of megabytes, a file of a
// gigabyte. The real program gives the literal nested loop's report, and
// its peak memory stays that of a decode with a tiny dictionary.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "keypad/CombinationGenerator.h"
#include "tests/support/CliProcess.h"
#include "tests/support/ReferenceMatcher.h"
#include "tests/support/WorkDir.h"

using keypad::GenerateCombinations;

namespace {

using support_test::RunCli;
using namespace std::string_literals;
using support_test::ReadFile;
using support_test::WriteFile;

const std::string kRule = "---------------------------------------------------";
// What the program may use beyond a decode with a tiny dictionary: far less
// than any of the files below, so holding one of them would show.
constexpr long kMemoryMarginKiB = 24 << 10;

class BadDictionaryTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        ASSERT_EQ(::mkdir("run", 0755), 0);
        run_ = dir() + "/run";
    }
    // The whole report of the real program, printed byte for byte, and its
    // peak memory.
    support_test::CliRun Decode(const std::string& number) {
        support_test::CliOptions options;
        options.measurePeakMemory = true;
        return RunCli(run_, {"decode", "--full", "--raw", number}, options);
    }
    // Checks the peak memory of `run` against that of the same decode with a
    // one-word dictionary, and records both.
    void ExpectBoundedMemory(const support_test::CliRun& run, const std::string& dictionary,
                             const std::string& number) {
        long baseline = BaselineKiB(dictionary, number);
        RecordProperty("peak_rss_kib", static_cast<int>(run.peakRssKiB));
        RecordProperty("baseline_peak_rss_kib", static_cast<int>(baseline));
        EXPECT_GT(baseline, 0) << "no peak memory measured";
        EXPECT_LT(run.peakRssKiB, baseline + kMemoryMarginKiB) << "baseline " << baseline << " KiB";
    }
    long BaselineKiB(const std::string& dictionary, const std::string& number) {
        std::string kept = run_ + "/kept.dat";
        EXPECT_EQ(::rename((run_ + "/" + dictionary).c_str(), kept.c_str()), 0);
        WriteFile(run_ + "/" + dictionary, std::string(number.size(), 'a'));
        support_test::CliRun baseline = Decode(number);
        EXPECT_EQ(baseline.status, 0) << baseline.err;
        EXPECT_EQ(::rename(kept.c_str(), (run_ + "/" + dictionary).c_str()), 0);
        return baseline.peakRssKiB;
    }
    std::string run_;
};

TEST_F(BadDictionaryTest, AwkwardBytesGiveTheNestedLoopsReport) {
    const std::string dictionaries[] = {
        "cat\0\nbat\n\0cat\ncat\0\0\nbat"s,
        "ca\rt\ncat\r\r\nbat\r\n\r\ncat\r",
        "\n\n\r\n\n",
        "\x80\xff\ncat\n\xE9t\nc\xE1t\nbat\x80\n\xC3\xA9",
        "cat\x1A\nbat",
        "\x1A"
        "cat",
        "bat\rcat\nact",
        "cat",
        "act\n\0\0\0\r\n\x1A"s,
    };
    for (const std::string& dictionary : dictionaries) {
        SCOPED_TRACE(testing::PrintToString(dictionary));
        WriteFile("dict3.dat", dictionary);
        ASSERT_TRUE(GenerateCombinations("228").ok());
        ASSERT_TRUE(support_test::ReferenceMatch("228", "dict3.dat", "reference.dat"));
        WriteFile(run_ + "/dict3.dat", dictionary);
        support_test::CliRun run = Decode("228");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, ReadFile("reference.dat"));
        EXPECT_EQ(ReadFile(run_ + "/dict3.dat"), dictionary);
    }
}

TEST_F(BadDictionaryTest, LinesOfMegabytes) {
    {
        // Gone before the program starts, so that its memory is its own.
        std::string dictionary = std::string(64 << 20, 'c') + "\n" + "cat\r\n";
        for (int i = 0; i < (1 << 20); ++i) dictionary += "bat";
        dictionary += "\nbat\r\r\n" + std::string(2 << 20, '\r') + "\n" + "act";
        WriteFile(run_ + "/dict3.dat", dictionary);
    }
    support_test::CliRun run = Decode("228");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Matche(s) for 228...\r\n" + kRule + "\r\nact\r\ncat\r\n");
    ExpectBoundedMemory(run, "dict3.dat", "228");
}

TEST_F(BadDictionaryTest, AGigabyteMadeSparse) {
    // One GiB of holes, which read as zero bytes: lines of 256 MiB of them,
    // with words between.
    const off_t quarter = off_t{256} << 20;
    int fd = ::open((run_ + "/dict3.dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 4 * quarter), 0);
    for (int i = 1; i < 4; ++i) {
        const std::string words = i == 2 ? "\ncat\r\nbat\n" : "\ncat\n";
        ASSERT_EQ(::pwrite(fd, words.data(), words.size(), i * quarter),
                  static_cast<ssize_t>(words.size()));
    }
    ASSERT_EQ(::close(fd), 0);
    support_test::CliRun run = Decode("228");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\ncat\r\ncat\r\n");
    ExpectBoundedMemory(run, "dict3.dat", "228");
}

// 400,000 ten-letter words of the letters of 7, repeats among them and
// every seventh with an x, which no combination has.
std::vector<std::string> ManyWords() {
    std::mt19937 random(6);
    std::vector<std::string> words;
    for (int i = 0; i < 400000; ++i) {
        std::string word;
        for (int k = 0; k < 10; ++k) word += "pqrs"[random() % 4];
        if (i % 7 == 0) word[3] = 'x';
        words.push_back(word);
    }
    return words;
}

TEST_F(BadDictionaryTest, TheLargestDecodeWithAManyWordDictionary) {
    // The 1,048,576 combinations of 7777777777 against them: the report
    // lists each word as often as it stands, in combination order.
    {
        std::string dictionary;
        int i = 0;
        for (const std::string& word : ManyWords()) dictionary += word + (i++ % 2 ? "\n" : "\r\n");
        WriteFile(run_ + "/dict10.dat", dictionary);
    }
    support_test::CliRun run = Decode("7777777777");
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectBoundedMemory(run, "dict10.dat", "7777777777");

    std::vector<std::string> words = ManyWords();
    std::erase_if(words, [](const std::string& word) { return word[3] == 'x'; });
    std::sort(words.begin(), words.end());
    std::string body;
    for (const std::string& word : words) body += word + "\r\n";
    EXPECT_TRUE(run.out == "Matche(s) for 7777777777...\r\n" + kRule + "\r\n" + body)
        << run.out.size() << " bytes, " << body.size() << " expected after the header";
}

}  // namespace
