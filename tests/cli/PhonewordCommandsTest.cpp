// spell and read as the real program runs them: the helper it becomes for
// them, their output, batch mode (on every core, in order, answering as the
// lines come), JSON, exit statuses and usage errors; and the other commands
// starting without the phone-number library.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/PhonewordRequest.h"
#include "tests/support/CliProcess.h"
#include "tests/support/ShippedDictionaries.h"
#include "tests/support/WorkDir.h"

namespace {

using support_test::CliOptions;
using support_test::CliRun;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

// Every run here is in a UTF-8 locale, as a user's terminal is.
constexpr const char* kLocale = "en_US.UTF-8";
const CliOptions kUtf8{.locale = kLocale};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The shipped dictionaries in the test's folder, so that words may be added.
class PhonewordCommandsTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support_test::CopyDictionaries(LUROVAN_DICTIONARY_DIR));
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
    }
};

TEST_F(PhonewordCommandsTest, SpellPrintsRankedSpellings) {
    CliRun run = RunCli(".", {"spell", "--top", "3", "1-800-468-5865"}, kUtf8);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "1-800-GOT-JUNK\tcommon words\n"
              "1-800-GOT-5865\ta common word; 5865 kept as its own group\n"
              "1-800-468-JUNK\ta common word; 468 kept as its own group\n");
    EXPECT_EQ(run.err, "");

    CliRun flowers = RunCli(".", {"spell", "1-800-356-9377", "--top=1"}, kUtf8);
    EXPECT_EQ(flowers.out, "1-800-FLOWERS\ta common word\n");

    // Two numbers: a blank line between them.
    CliRun two = RunCli(".", {"spell", "--top", "1", "1-800-356-9377", "+1 800 468 5865"}, kUtf8);
    // Between two words a hyphen stands for the input's separator.
    EXPECT_EQ(two.out, "1-800-FLOWERS\ta common word\n\n+1 800 GOT-JUNK\tcommon words\n");

    // A number the library cannot place is spelled whole, with a note.
    CliRun local = RunCli(".", {"spell", "--top", "1", "356-9377"}, kUtf8);
    EXPECT_EQ(local.status, 0);
    EXPECT_EQ(local.out, "FLOWERS\ta common word\n");
    EXPECT_NE(local.err.find("'356-9377' is not a number the phone-number library can place"),
              std::string::npos)
        << local.err;

    // --region places numbers written without "+".
    CliRun german = RunCli(".", {"spell", "--top", "1", "--region", "de", "0800 356 9377"}, kUtf8);
    EXPECT_EQ(german.out, "0800 FLOWERS\ta common word\n");
    EXPECT_EQ(german.err, "");
}

TEST_F(PhonewordCommandsTest, OptionsChangeTheResults) {
    // With every digit spelled the area code may be a word too, and kept
    // digits stay digits.
    EXPECT_NE(RunCli(".", {"spell", "--top", "3", "--spell-all", "228-356-9377"}, kUtf8)
                  .out.find("ACT-FLOWERS\tcommon words\n"),
              std::string::npos);
    EXPECT_EQ(RunCli(".", {"spell", "--top", "1", "--keep", "7", "228-356-9377"}, kUtf8)
                  .out.substr(0, 10),
              "228-356-9-");
    CliRun oneWord = RunCli(
        ".", {"spell", "--json", "--max-words", "1", "--top", "50", "1-800-468-5865"}, kUtf8);
    nlohmann::json results = nlohmann::json::parse(oneWord.out)["results"];
    EXPECT_GT(results.size(), 5u);
    for (const nlohmann::json& result : results) EXPECT_EQ(result["words"].size(), 1u) << result;
    // A word the user adds counts, ranks as common and is called theirs,
    // in the JSON too.
    ASSERT_EQ(RunCli(".", {"add", "gotjunk"}, kUtf8).status, 0);
    EXPECT_EQ(RunCli(".", {"spell", "--top", "1", "1-800-468-5865"}, kUtf8).out,
              "1-800-GOTJUNK\tyour word\n");
    CliRun added = RunCli(".", {"spell", "--json", "--top", "1", "1-800-468-5865"}, kUtf8);
    EXPECT_EQ(nlohmann::json::parse(added.out)["results"][0]["why"], "your word") << added.out;
}

TEST_F(PhonewordCommandsTest, NumbersRunTogetherAreGroupedAsTheirCountryWritesThem) {
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"spell", "--top", "1", "18003569377"}, "1-800-FLOWERS\ta common word\n"},
        {{"spell", "--top", "1", "--region", "DE", "08003569377"}, "0800 FLOWERS\ta common word\n"},
        {{"read", "1800MATTRESS"}, "1-800-628-8737\n"},
        {{"read", "18004685865"}, "1-800-468-5865\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunCli(".", c.args, kUtf8).out, c.out) << c.args.back();
}

// Why a spelling ranks where it does, in the words of what it shows: runs of
// kept digits as they are written (one with separators inside is several
// groups), a lone 2, 4 or 8 between words as its word however the number
// was typed, digits written against the kept ones as more of them, and the
// kept digits in the number's groups.
TEST_F(PhonewordCommandsTest, TheExplanationSaysWhatTheSpellingShows) {
    struct Case {
        std::vector<std::string> args;
        // Each a spelling among those printed, a tab, and how its
        // explanation ends: all of it, or what follows how common the
        // words are where the word data may change that.
        std::vector<std::string> lines;
    } cases[] = {
        {{"1-800-2-22-JOBS"}, {"1-800-2-22-JOBS\ta common word; 2-22 kept as groups of their own"}},
        {{"1-800-5-6-AQABA"},
         {"1-800-5-6-AQABA\t'aqaba' is a name; 5-6 kept as groups of their own"}},
        {{"1-888-639-2-968"},
         {"1-888-NEW-2-YOU\tcommon words; 2 kept as 'to'",
          "1-888-639-2-YOU\ta common word; 639-2 kept as groups of their own"}},
        {{"18886392968"}, {"1-888-NEW-2-YOU\tcommon words; 2 kept as 'to'"}},
        {{"1 888 639 2 968"},
         {"1 888 NEW 2 YOU\tcommon words; 2 kept as 'to'",
          "1 888 639 2 YOU\ta common word; 639 2 kept as groups of their own"}},
        {{"1-800-468-5865"}, {"1-800-468-JUNK\ta common word; 468 kept as its own group"}},
        // Numbers that cannot be placed are spelled whole.
        {{"1-800-TURKEY"}, {"1-800-TURKEY\ta common word; 1-800 kept as groups of their own"}},
        {{"+44 20 ISN-URAL"},
         {"+44 20 GROUP-AL\tcommon words; 'al' is a name; +44 20 kept as groups of their own"}},
        {{"--keep", "4", "18004685865"}, {"1-800-GOT-JUNK\tcommon words"}},
        {{"--keep", "6", "18004685865"},
         {"1-800-468-JUNK\ta common word; 8 kept with the digits before it"}},
        {{"--keep", "6", "1-800-468-5865"},
         {"1-800-468-JUNK\ta common word; 8 kept with the digits before it"}},
        {{"--keep", "4", "1800 468 5865"}, {"1800 GOT-JUNK\tcommon words"}},
        {{"--spell-all", "1-800-468-5865"},
         {"1-800-GOT-JUNK\tcommon words; 1-800 kept as groups of their own",
          "1-800-IN-8-JUNK\tcommon words; 1-800 kept as groups of their own, 8 kept as 'ate'"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"spell", "--top", "10"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun run = RunCli(".", args, kUtf8);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> printed = Lines(run.out);
        for (const std::string& line : c.lines) {
            const std::string text = line.substr(0, line.find('\t') + 1);
            const std::string end = line.substr(text.size());
            auto found = std::find_if(printed.begin(), printed.end(), [&](const std::string& p) {
                return p.size() >= text.size() + end.size() &&
                       p.compare(0, text.size(), text) == 0 &&
                       p.compare(p.size() - end.size(), end.size(), end) == 0;
            });
            EXPECT_NE(found, printed.end()) << c.args.back() << ": no line \"" << line << "\" in\n"
                                            << run.out;
        }
    }
}

TEST_F(PhonewordCommandsTest, CountWithoutListing) {
    CliRun count = RunCli(".", {"spell", "--count", "1-800-468-5865", "228"}, kUtf8);
    EXPECT_EQ(count.status, 0);
    std::vector<std::string> lines = Lines(count.out);
    ASSERT_EQ(lines.size(), 2u) << count.out;
    EXPECT_GT(std::stoull(lines[0]), 10u);
    // 228 cannot be placed, so all three digits are spelled: act, bat,
    // cat, and the spellings of two words or fewer with a or at.
    CliRun top = RunCli(".", {"spell", "--top", "1000", "--spell-all", "228"}, kUtf8);
    EXPECT_EQ(Lines(top.out).size(), std::stoull(lines[1]));
}

TEST_F(PhonewordCommandsTest, BatchFromStandardInput) {
    std::string numbers = "1-800-356-9377\n\n1-800-468-5865\r\n12#4\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"spell", "--top", "1", "-"}, {"spell", "--top", "1"}}) {
        CliRun run = RunCli(".", args, {.locale = kLocale, .input = numbers});
        EXPECT_EQ(run.status, 2) << run.err;  // one entry could not be a phone number
        EXPECT_EQ(run.out, "1-800-FLOWERS\ta common word\n\n1-800-GOT-JUNK\tcommon words\n");
        EXPECT_NE(run.err.find("'12#4' is not a phone number"), std::string::npos);
    }
    CliRun read =
        RunCli(".", {"read"}, {.locale = kLocale, .input = "1-800-GOT-JUNK\n1-800-MATTRESS\n"});
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, "1-800-468-5865\n1-800-628-8737\n");
    EXPECT_EQ(read.err, "lurovan-cli: '1-800-MATTRESS' is longer than the number: S not dialled\n");
}

// A phoneword longer than its number dials the number's length; what is
// past it, letters or digits among letters, is named on standard error.
TEST_F(PhonewordCommandsTest, ReadDialsTheNumbersLengthOnly) {
    struct Case {
        const char* phoneword;
        const char* out;
        const char* notDialled;
    };
    const Case cases[] = {
        {"1-800-FLOWERS-4-YOU", "1-800-356-9377\n", "4YOU"},
        {"1-800-FLOWERS4U", "1-800-356-9377\n", "4U"},
        {"1-800-ABCDEFGHIJKLMNOPQ", "1-800-222-3334\n", "HIJKLMNOPQ"},
        {"ABCDEFGHIJKLMNOPQ", "2223334445\n", "KLMNOPQ"},
        // No country places it: nothing is longer than 15 digits.
        {"+999 ABCDEFGHIJKLMNOPQ", "+999 222333444555\n", "MNOPQ"},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(".", {"read", "--region", "US", c.phoneword}, kUtf8);
        EXPECT_EQ(run.status, 0) << c.phoneword << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.phoneword;
        EXPECT_EQ(run.err, std::string("lurovan-cli: '") + c.phoneword +
                               "' is longer than the number: " + c.notDialled + " not dialled\n");
    }
}

// Thousands of entries, a mix of every kind of outcome: numbers with
// spellings, numbers the library cannot place (a note), numbers no word
// fits, entries that are no phone number, phonewords too long to dial.
std::vector<std::string> MixedEntries(std::size_t count) {
    std::uint32_t seed = 20261222;
    auto next = [&](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    auto digits = [&](std::size_t n) {
        std::string text;
        for (std::size_t k = 0; k < n; ++k) text += static_cast<char>('0' + next(10));
        return text;
    };
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < count; ++i) {
        switch (next(12)) {
            case 0:
                entries.push_back(digits(2) + "#" + digits(3));  // not a phone number
                break;
            case 1:
                entries.push_back("+1 100 " + std::string(3 + next(5), next(2) ? '1' : '0'));
                break;  // no word fits
            case 2:
                entries.push_back(digits(3) + "-" + digits(4));  // cannot be placed
                break;
            case 3:
                entries.push_back(next(2) ? "1-800-MATTRESS" : "1-800-FLOWERS");
                break;
            default:
                entries.push_back("1-800-" + digits(3) + "-" + digits(4));
        }
    }
    return entries;
}

// A batch from standard input, spread over the cores, writes what the same
// entries on the command line write when worked one after the other: the
// same bytes on each output, in the same order on the two together, and
// the same status. (On a machine with one core both take the plain loop.)
TEST_F(PhonewordCommandsTest, BatchOnEveryCoreWritesWhatEntriesOneByOneWrite) {
    std::vector<std::string> entries = MixedEntries(4000);
    std::string input;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        input += entries[i] + (i % 97 == 0 ? "\r\n" : "\n");
        if (i % 251 == 0) input += " \t\n";  // blank lines are skipped
    }
    const std::vector<std::vector<std::string>> commands = {{"spell", "--top", "3"},
                                                            {"spell", "--json", "--top", "2"},
                                                            {"spell", "--count"},
                                                            {"spell", "--spell-all", "--top", "2"},
                                                            {"read"},
                                                            {"read", "--json"}};
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> batchArgs = command;
        batchArgs.push_back("-");
        std::vector<std::string> oneByOne = command;
        oneByOne.push_back("--");
        oneByOne.insert(oneByOne.end(), entries.begin(), entries.end());
        std::string label = command[0] + " " + command.back();

        CliRun batch = RunCli(".", batchArgs, {.locale = kLocale, .input = input});
        CliRun each = RunCli(".", oneByOne, kUtf8);
        EXPECT_EQ(batch.status, 2) << label;  // some entries are no phone number
        EXPECT_EQ(batch.status, each.status) << label;
        EXPECT_TRUE(batch.out == each.out) << label << ": standard output differs";
        EXPECT_TRUE(batch.err == each.err) << label << ": standard error differs";
        EXPECT_GT(Lines(batch.out).size(), entries.size() / 2) << label;
        EXPECT_TRUE(
            RunCli(".", batchArgs, {.locale = kLocale, .input = input, .mergeStderr = true}).out ==
            RunCli(".", oneByOne, {.locale = kLocale, .mergeStderr = true}).out)
            << label << ": the two outputs interleave differently";
    }
    CliRun spelled = RunCli(".", {"spell", "--top", "1", "-"}, {.locale = kLocale, .input = input});
    for (const char* kind : {"is not a phone number", "no word fits", "library can place"})
        EXPECT_NE(spelled.err.find(kind), std::string::npos) << kind;
}

// lurovan-cli with its standard input fed line by line through a pipe, and
// both output streams going to a terminal or to a pipe of their own.
class Conversation {
  public:
    Conversation(const std::vector<std::string>& args, bool terminal) {
        int out = -1;
        if (terminal) {
            reply_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (reply_ < 0 || ::grantpt(reply_) != 0 || ::unlockpt(reply_) != 0) return;
            out = ::open(::ptsname(reply_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        }
        int feed[2], back[2] = {-1, -1};
        if (::pipe2(feed, O_CLOEXEC) != 0) return;
        if (!terminal && ::pipe2(back, O_CLOEXEC) == 0) {
            reply_ = back[0];
            out = back[1];
        }
        if (out >= 0) {
            child_ = support_test::StartCli(
                ".", args,
                {.locale = kLocale, .stdoutFd = out, .stdinFd = feed[0], .mergeStderr = true});
            ::close(out);
        }
        ::close(feed[0]);
        feed_ = feed[1];
    }

    ~Conversation() {
        if (child_.pid > 0) Finish();
    }

    bool Started() const { return child_.pid > 0 && feed_ >= 0 && reply_ >= 0; }

    // Writes a line and reads the replies until `expected` shows, for at
    // most a generous while, the input left open.
    bool Answered(const std::string& line, const std::string& expected) {
        if (::write(feed_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return false;
        for (int waited = 0; seen_.find(expected) == std::string::npos && waited < 200; ++waited) {
            pollfd ready = {reply_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            char buffer[4096];
            ssize_t got = ::read(reply_, buffer, sizeof buffer);
            if (got <= 0) break;
            seen_.append(buffer, static_cast<std::size_t>(got));
        }
        return seen_.find(expected) != std::string::npos;
    }

    // Ends the input; the exit status.
    int Finish() {
        ::close(feed_);
        ::close(reply_);
        return support_test::WaitCli(child_).status;
    }

    const std::string& Seen() const { return seen_; }

  private:
    support_test::CliChild child_;
    int feed_ = -1, reply_ = -1;
    std::string seen_;
};

// A line that comes alone through a pipe is answered at once, before the
// next comes or the input ends, whether the answers go to a terminal or to
// a program reading a pipe.
TEST_F(PhonewordCommandsTest, BatchAnswersEachLineAsItComes) {
    for (bool terminal : {true, false}) {
        std::string label = terminal ? "to a terminal" : "to a pipe";
        Conversation spell({"spell", "--top", "1", "-"}, terminal);
        ASSERT_TRUE(spell.Started()) << label;
        EXPECT_TRUE(spell.Answered("1-800-356-9377\n", "1-800-FLOWERS\ta common word"))
            << label << ": " << spell.Seen();
        EXPECT_TRUE(spell.Answered("12#4\n", "'12#4' is not a phone number"))
            << label << ": " << spell.Seen();
        EXPECT_TRUE(spell.Answered("1-800-468-5865\n", "1-800-GOT-JUNK\tcommon words"))
            << label << ": " << spell.Seen();
        EXPECT_EQ(spell.Finish(), 2) << label;

        Conversation read({"read", "-"}, terminal);
        ASSERT_TRUE(read.Started()) << label;
        EXPECT_TRUE(read.Answered("1-800-GOT-JUNK\n", "1-800-468-5865"))
            << label << ": " << read.Seen();
        EXPECT_TRUE(read.Answered("1-800-FLOWERS\n", "1-800-356-9377"))
            << label << ": " << read.Seen();
        EXPECT_EQ(read.Finish(), 0) << label;
    }
}

TEST_F(PhonewordCommandsTest, JsonLinesParse) {
    CliRun spell = RunCli(".", {"spell", "--json", "--top", "2", "1-800-356-9377", "x?"}, kUtf8);
    EXPECT_EQ(spell.status, 2);
    std::vector<std::string> lines = Lines(spell.out);
    ASSERT_EQ(lines.size(), 2u);
    nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["input"], "1-800-356-9377");
    EXPECT_EQ(first["kept"], "+1 800");
    EXPECT_EQ(first["results"][0]["text"], "1-800-FLOWERS");
    EXPECT_EQ(first["results"][0]["words"][0]["word"], "flowers");
    // Each result's score: its parts, adding up to its total, and why.
    for (const nlohmann::json& result : first["results"]) {
        double sum = 0;
        for (const auto& [name, value] : result["parts"].items()) sum += value.get<double>();
        EXPECT_NEAR(sum, result["total"].get<double>(), 1e-9) << result;
        EXPECT_FALSE(result["why"].get<std::string>().empty()) << result;
    }
    EXPECT_GT(first["results"][0]["total"], first["results"][1]["total"]);
    EXPECT_EQ(first["results"].size(), 2u);
    EXPECT_TRUE(nlohmann::json::parse(lines[1]).contains("error"));

    nlohmann::json count = nlohmann::json::parse(
        RunCli(".", {"spell", "--json", "--count", "1-800-356-9377"}, kUtf8).out);
    EXPECT_EQ(count["results"].size(), 0u);
    EXPECT_EQ(count["total"], first["total"]);

    nlohmann::json read =
        nlohmann::json::parse(RunCli(".", {"read", "--json", "1-800-FLOWERS"}, kUtf8).out);
    EXPECT_EQ(read["digits"], "18003569377");
    EXPECT_EQ(read["notDialled"], "");
}

TEST_F(PhonewordCommandsTest, UsageErrorsAndFailures) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // a part of standard error
    };
    const Case cases[] = {
        {{"spell", "--top", "0", "228"}, 2, "--top takes a number from 1 to 1000"},
        {{"spell", "--top", "x", "228"}, 2, "--top takes a number"},
        {{"spell", "--top"}, 2, "option '--top' needs a number"},
        {{"spell", "--keep", "16", "228"}, 2, "--keep takes a number from 0 to 15"},
        {{"spell", "--max-words", "0", "228"}, 2, "--max-words takes a number from 1 to 15"},
        {{"spell", "--keep", "3", "--spell-all", "228"}, 2, "exclude each other"},
        {{"spell", "--region", "ZZ", "228"}, 2, "unknown region 'ZZ'"},
        {{"spell", "--raw", "228"}, 2, "unknown option '--raw'"},
        {{"read", "--top", "3", "228"}, 2, "unknown option '--top'"},
        {{"spell", "-", "228"}, 2, "'-' reads standard input, alone"},
        {{"spell", "1-800-FLOWERS!"}, 2, "'!' has no place in one"},
        {{"read", "12345678901234567"}, 2, "it has 17 digits"},
        {{"-C", "/nonexistent", "spell", "228"}, 2, "cannot work in"},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(".", c.args, kUtf8);
        std::string label = c.args[0] + " " + c.args.back();
        EXPECT_EQ(run.status, c.status) << label;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << label << ": " << run.err;
        if (c.status == 2 && c.err.find("phone") == std::string::npos &&
            c.err.find("digits") == std::string::npos && c.err.find("place") == std::string::npos &&
            c.err.find("work in") == std::string::npos) {
            EXPECT_NE(run.err.find("lurovan-cli [-C DIR | --home] spell"), std::string::npos)
                << label;
        }
    }
    // No entry and standard input not a terminal: a batch of none.
    CliRun none = RunCli(".", {"spell"}, kUtf8);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out + none.err, "");
    // Missing dictionaries fail the way a decode does.
    std::remove("dict4.dat");
    CliRun missing = RunCli(".", {"spell", "228"}, kUtf8);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind(
                  "Missing Dictionary Files\nlurovan-cli: looked for the dictionaries in ", 0),
              0u)
        << missing.err;
    EXPECT_EQ(missing.err, RunCli(".", {"decode", "2284"}, kUtf8).err);
    // read needs no dictionary.
    EXPECT_EQ(RunCli(".", {"read", "228"}, kUtf8).status, 0);
    // No helper where it is named: a failure with a message.
    CliRun noHelper =
        RunCli(".", {"read", "228"},
               {.locale = kLocale, .environment = {"LUROVAN_PHONEWORD_HELPER=/nonexistent"}});
    EXPECT_EQ(noHelper.status, 1);
    EXPECT_EQ(noHelper.err,
              "lurovan-cli: cannot run the phoneword commands: /nonexistent: No such file or "
              "directory\n");
    // A helper of another version runs no request.
    CliRun stale = RunCli(
        ".", {"read", "228"},
        {.locale = kLocale, .environment = {"LUROVAN_PHONEWORD_HELPER=" LUROVAN_STALE_HELPER}});
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.out, "");
    EXPECT_EQ(stale.err, "lurovan-cli: cannot run the phoneword commands: " LUROVAN_STALE_HELPER
                         " is of version 1, and this program needs version " +
                             std::to_string(cli::kPhonewordRequestVersion) + "\n");
    CliRun help = RunCli(".", {"spell", "--help"}, kUtf8);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("With spell, spell every digit"), std::string::npos);
}

// A word data file that is cut short at a line end or has a line out of
// order is named in one line, and spell fails with status 1.
TEST_F(PhonewordCommandsTest, DamagedWordDataIsNamed) {
    const std::string commonness =
        ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/commonness.dat");
    const std::string offensive =
        ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/offensive-words.txt");
    ASSERT_GT(commonness.size(), 1000u);
    // The first lines after the header, swapped; and the file cut after a
    // line in its middle.
    std::size_t first = commonness.find('\n') + 1;
    std::size_t second = commonness.find('\n', first) + 1;
    std::size_t third = commonness.find('\n', second) + 1;
    std::string swapped = commonness.substr(0, first) + commonness.substr(second, third - second) +
                          commonness.substr(first, second - first) + commonness.substr(third);
    std::string cut = commonness.substr(0, commonness.find('\n', commonness.size() / 2) + 1);
    std::string offensiveCut = offensive.substr(0, offensive.find('\n', offensive.size() / 2) + 1);
    const struct {
        std::string commonness, offensive, file;
    } cases[] = {
        {cut, offensive, "commonness.dat"},
        {swapped, offensive, "commonness.dat"},
        {commonness, offensiveCut, "offensive-words.txt"},
    };
    ::mkdir("data", 0755);
    for (const auto& c : cases) {
        WriteFile("data/commonness.dat", c.commonness);
        WriteFile("data/offensive-words.txt", c.offensive);
        CliRun run = RunCli(".", {"spell", "1-800-356-9377"},
                            {.locale = kLocale, .environment = {"LUROVAN_DATA_DIR=data"}});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find("'data/" + c.file + "' is damaged"), std::string::npos) << run.err;
    }
    WriteFile("data/commonness.dat", commonness);
    WriteFile("data/offensive-words.txt", offensive);
    EXPECT_EQ(RunCli(".", {"spell", "1-800-356-9377"},
                     {.locale = kLocale, .environment = {"LUROVAN_DATA_DIR=data"}})
                  .status,
              0);
}

// The dynamic loader's own account of the libraries it loads.
std::string LoadedLibraries(const std::vector<std::string>& args) {
    CliRun run = RunCli(".", args, {.locale = kLocale, .environment = {"LD_DEBUG=libs"}});
    return run.err;
}

TEST_F(PhonewordCommandsTest, OnlySpellAndReadLoadThePhoneNumberLibrary) {
    std::string decode = LoadedLibraries({"decode", "228"});
    EXPECT_EQ(decode.find("libphonenumber"), std::string::npos) << decode;
    EXPECT_EQ(decode.find("lurovan-cli-phonewords"), std::string::npos);
    EXPECT_EQ(decode.find("libicu"), std::string::npos);
    EXPECT_EQ(decode.find("libprotobuf"), std::string::npos);
    std::string read = LoadedLibraries({"read", "228"});
    EXPECT_NE(read.find("lurovan-cli-phonewords"), std::string::npos) << read;
    EXPECT_NE(read.find("libphonenumber"), std::string::npos);
}

}  // namespace
