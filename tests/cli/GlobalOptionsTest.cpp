// Every option given before the command, with every command, on the real
// program: -C and --home work where they say, on the files there, and change
// nothing else of what a command prints; --help and --version end before the
// command. --home starts from a home folder with nothing in it yet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/HelpText.h"
#include "tests/support/CliProcess.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/WorkDir.h"

namespace {

using cli_test::kHelp;
using support_test::ReadFile;
using support_test::WriteFile;

// A data folder of small dictionaries beside the shipped word data, which
// --home copies from (LUROVAN_DATA_DIR) and -C works in.
class GlobalOptionsTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        std::filesystem::create_directories("shipped");
        for (int length = 1; length <= 10; ++length)
            WriteFile("shipped/dict" + std::to_string(length) + ".dat", "");
        WriteFile("shipped/dict1.dat", "a\ni");
        WriteFile("shipped/dict2.dat", "at\nbe");
        WriteFile("shipped/dict3.dat", "cat\nbat\nact");
        WriteFile("shipped/dict4.dat", "flow");
        WriteFile("shipped/dict7.dat", "flowers");
        for (const char* name : {"commonness.dat", "offensive-words.txt"}) {
            std::filesystem::copy_file(std::string(LUROVAN_DICTIONARY_DIR) + "/" + name,
                                       std::string("shipped/") + name);
        }
        ::setenv("LUROVAN_DATA_DIR", (dir() + "/shipped").c_str(), 1);
        ::setenv("HOME", (dir() + "/home").c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    // Runs the program from an empty folder, with a fresh copy of the
    // dictionaries in data/ and a home folder with nothing in it.
    support_test::CliRun Run(const std::vector<std::string>& args) {
        for (const char* folder : {"cwd", "data", "home"}) std::filesystem::remove_all(folder);
        std::filesystem::create_directories("cwd");
        std::filesystem::create_directories("home");
        std::filesystem::copy("shipped", "data");
        return support_test::RunCli(dir() + "/cwd", args);
    }

  private:
    support_test::SavedEnvironment saved_{"LUROVAN_DATA_DIR", "HOME", "XDG_DATA_HOME"};
};

TEST_F(GlobalOptionsTest, EveryGlobalOptionWithEveryCommand) {
    struct Command {
        std::vector<std::string> args;
        // What it prints working on the dictionaries above; empty for spell
        // and read, whose output is that of the same command run in data/.
        std::string out;
        std::string dict3;  // data/dict3.dat afterwards
    };
    const std::string rule(51, '-');
    const Command commands[] = {
        {{"decode", "228"},
         "Matche(s) for 228...\n" + rule + "\nact\nbat\ncat\n\n",
         "cat\nbat\nact"},
        {{"encode", "cat"}, "cat = 228\n", "cat\nbat\nact"},
        {{"add", "dog"}, "The Word 'dog' Was Successfully Added\n", "cat\nbat\nact\ndog"},
        {{"spell", "1-800-356-9377"}, "", "cat\nbat\nact"},
        {{"read", "1-800-FLOWERS"}, "", "cat\nbat\nact"},
    };
    const std::string own = dir() + "/home/.local/share/lurovan";
    for (const Command& command : commands) {
        // The command alone, run in data/.
        std::vector<std::string> plain = {"-C", dir() + "/data"};
        plain.insert(plain.end(), command.args.begin(), command.args.end());
        const support_test::CliRun alone = Run(plain);
        const std::string label = command.args[0];
        ASSERT_EQ(alone.status, 0) << label << ": " << alone.err;
        ASSERT_NE(alone.out, "") << label;
        if (!command.out.empty()) {
            EXPECT_EQ(alone.out, command.out) << label;
        }
        EXPECT_EQ(ReadFile("data/dict3.dat"), command.dict3) << label;

        struct Global {
            std::vector<std::string> args;
            int status;
            std::string out, err;
            std::string folder;  // where it worked, or empty
        };
        const Global globals[] = {
            {{"-C", "../data"}, 0, alone.out, alone.err, "data"},
            {{"--home"}, 0, alone.out, alone.err, own},
            {{"--help"}, 0, kHelp, "", ""},
            {{"-h"}, 0, kHelp, "", ""},
            {{"--version"}, 0, "lurovan-cli 1.0\n", "", ""},
        };
        for (const Global& global : globals) {
            std::vector<std::string> args = global.args;
            args.insert(args.end(), command.args.begin(), command.args.end());
            const support_test::CliRun run = Run(args);
            const std::string name = global.args[0] + " " + label;
            EXPECT_EQ(run.status, global.status) << name;
            EXPECT_EQ(run.out, global.out) << name;
            EXPECT_EQ(run.err, global.err) << name;
            // The folder worked in got the word; the folder run from
            // nothing at all.
            if (!global.folder.empty()) {
                EXPECT_EQ(ReadFile(global.folder + "/dict3.dat"), command.dict3) << name;
            }
            EXPECT_TRUE(std::filesystem::is_empty("cwd")) << name;
            if (global.folder != own) {
                EXPECT_TRUE(std::filesystem::is_empty("home")) << name;
            }
        }
    }
}

}  // namespace
