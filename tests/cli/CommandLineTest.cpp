#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "cli/CommandLine.h"
#include "tests/support/WorkDir.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::WriteFile;

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "lurovan-cli");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, testing_support::DrainStream(out), testing_support::DrainStream(err)};
}

class CommandLineTest : public testing_support::WorkDirTest {};

const std::string kRule = "---------------------------------------------------";

TEST_F(CommandLineTest, PrintsTheStatusText) {
    WriteFile("dict3.dat", "bat\ncat");
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"decode", "228"}, "Matche(s) for 228...\n" + kRule + "\nbat\ncat\n\n"},
        {{"decode", "--raw", "228"}, "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n"},
        {{"decode", "228", "--raw"}, "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n"},
        {{"decode", "222"}, "Matche(s) for 222...\n" + kRule + "\nNo Matches Found\n"},
        {{"encode", "Hello"}, "hello = 43556\n"},
        {{"encode", "--raw", "--", "-x"}, "-x = 9"},
        {{"encode", ""}, " = \n"},
        {{"add", "DOG"}, "The Word 'dog' Was Successfully Added\n"},
    };
    for (bool posixlyCorrect : {false, true}) {
        // Options after the entry count as options either way.
        if (posixlyCorrect) ::setenv("POSIXLY_CORRECT", "1", 1);
        for (const Case& c : cases) {
            CliRun run = RunCli(c.args);
            EXPECT_EQ(run.status, 0) << c.args[0] << ": " << run.err;
            EXPECT_EQ(run.out, c.out)
                << c.args.back() << (posixlyCorrect ? " (POSIXLY_CORRECT)" : "");
            EXPECT_EQ(run.err, "");
        }
        ::unsetenv("POSIXLY_CORRECT");
    }
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncat\ndog\ndog");  // added once in each pass
}

TEST_F(CommandLineTest, FullReportPastFiveHundredBytes) {
    std::string words;
    for (int i = 0; i < 200; ++i) words += "cat\n";
    WriteFile("dict3.dat", words);
    CliRun cut = RunCli({"decode", "--raw", "228"});
    EXPECT_EQ(cut.out.size(), 500u);
    CliRun full = RunCli({"decode", "--full", "--raw", "228"});
    EXPECT_EQ(full.out.size(), 75u + 200 * 5);
    CliRun lines = RunCli({"decode", "--full", "228"});
    EXPECT_EQ(lines.out.size(), 73u + 200 * 4 + 1);
    EXPECT_FALSE(Exists("matches.dat"));
}

TEST_F(CommandLineTest, FailuresAndWrongUsage) {
    WriteFile("dict3.dat", "cat");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the start of standard error
        bool usage;       // the usage lines follow
    };
    const Case cases[] = {
        {{"decode", "2345"}, 1, "Missing Dictionary Files\n", false},
        {{"decode", ""}, 1, "Missing Dictionary Files\n", false},
        {{"add", ""}, 1, "Missing Dictionary Files\n", false},
        {{"add", "hello"}, 1, "Missing Dictionary Files\n", false},
        {{"decode", "12345678901"}, 2, "lurovan-cli: the entry is 11 characters long", false},
        {{"encode", "abcdefghijk"}, 2, "lurovan-cli: the entry is 11", false},
        {{"-C", "/nonexistent/dir", "decode", "228"}, 2, "lurovan-cli: cannot work in", false},
        {{}, 2, "lurovan-cli: a command is required", true},
        {{"decode"}, 2, "lurovan-cli: decode: NUMBER is required\n", true},
        {{"frobnicate", "1"}, 2, "lurovan-cli: unknown command 'frobnicate'\n", true},
        {{"decode", "--bogus", "228"}, 2, "lurovan-cli: unknown option '--bogus'\n", true},
        {{"encode", "--full", "abc"}, 2, "lurovan-cli: unknown option '--full'\n", true},
        {{"decode", "--full=1", "228"}, 2, "lurovan-cli: option '--full' takes no value\n", true},
        {{"decode", "-x", "228"}, 2, "lurovan-cli: unknown option '-x'\n", true},
        {{"decode", "228", "229"},
         2,
         "lurovan-cli: decode: one entry only; '229' is one too many\n",
         true},
        {{"-C"}, 2, "lurovan-cli: option '-C' needs a directory\n", true},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(c.args);
        std::string label = c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back();
        EXPECT_EQ(run.status, c.status) << label;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << label;
        EXPECT_EQ(run.out, "") << label;
        EXPECT_EQ(run.err.find("\nusage: lurovan-cli") != std::string::npos, c.usage) << label;
    }
    EXPECT_FALSE(Exists("combos.dat"));  // removed after "Missing Dictionary Files"
    EXPECT_FALSE(Exists("Dict5.dat"));
    EXPECT_EQ(ReadFile("dict3.dat"), "cat");
}

TEST_F(CommandLineTest, WorksInTheDirectoryGiven) {
    ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
    WriteFile("elsewhere/dict3.dat", "cat");
    CliRun run = RunCli({"-C", "elsewhere", "decode", "228"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\ncat\n"), std::string::npos);
}

TEST(CommandLineInfo, HelpAndVersion) {
    for (const char* command : {"decode", "encode", "add"}) {
        CliRun help = RunCli({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out, RunCli({"--help"}).out) << command;
    }
    CliRun help = RunCli({"-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: lurovan-cli [-C DIR] decode"), std::string::npos);
    EXPECT_NE(help.out.find("--full"), std::string::npos);
    CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "lurovan-cli 1.0\n");
}

// The real program on the shipped dictionaries.
class ShippedDictionariesTest : public testing_support::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        for (int n = 1; n <= 10; ++n) {
            std::string name = "dict" + std::to_string(n) + ".dat";
            WriteFile(name, ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/" + name));
        }
    }
    static std::string Program(const std::string& args) {
        std::string command = std::string(LUROVAN_CLI_PATH) + " " + args;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, got);
        EXPECT_EQ(::pclose(pipe), 0) << command;
        return out;
    }
};

TEST_F(ShippedDictionariesTest, HoldOnlyLowerCaseWordsOfTheirLength) {
    std::size_t total = 0;
    for (std::size_t n = 1; n <= 10; ++n) {
        std::string file = ReadFile("dict" + std::to_string(n) + ".dat");
        ASSERT_FALSE(file.empty()) << n;
        EXPECT_NE(file.back(), '\n');
        std::size_t start = 0;
        while (start <= file.size()) {
            std::size_t end = file.find('\n', start);
            if (end == std::string::npos) end = file.size();
            std::string word = file.substr(start, end - start);
            ASSERT_EQ(word.size(), n) << word;
            ASSERT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
                << word;
            ++total;
            start = end + 1;
        }
    }
    EXPECT_GT(total, 40000u);
}

TEST_F(ShippedDictionariesTest, DecodeFindsRealWords) {
    EXPECT_NE(Program("decode 835374663").find("\ntelephone\n"), std::string::npos);
    EXPECT_NE(Program("decode 8973974837").find("\ntypewriter\n"), std::string::npos);
    EXPECT_EQ(Program("decode 228"), "Matche(s) for 228...\n" + kRule + "\nact\nbat\ncat\n\n");
    std::string sevens = Program("decode 7777777777");
    EXPECT_EQ(sevens, "Matche(s) for 7777777777...\n" + kRule + "\nNo Matches Found\n");
    EXPECT_FALSE(Exists("combos.dat"));
}

}  // namespace
