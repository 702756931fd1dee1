// The dictionaries change between two commands: removed, made anew in other
// letter case, replaced by another file, a directory, a link or an empty
// file. Each command sees the folder as it is at that moment: no word is
// remembered from an earlier command and none is lost from the file.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/reliability/support/DirectoryState.h"
#include "tests/support/CliProcess.h"
#include "tests/support/WorkDir.h"

namespace {

using reliability_test::WorkFilesIn;
using support_test::Exists;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

// The head of each report for 228; the matching words and an empty line follow, or "No Matches
// Found".
const std::string kReport228 =
    "Matche(s) for 228...\n---------------------------------------------------\n";

class DictionaryChangesTest : public support_test::WorkDirTest {};

// The steps share one folder that is never reset. Each starts from what the one before left, so
// moving or removing a step changes what later ones must find.
TEST_F(DictionaryChangesTest, EachCommandSeesTheFolderAsItIsNow) {
    ASSERT_EQ(::mkdir("work", 0755), 0);
    ASSERT_EQ(::mkdir("shared", 0755), 0);
    const std::string work = dir() + "/work";
    struct Step {
        const char* name;
        std::function<void()> change;  // made in the working folder before the command
        std::vector<std::string> args;
        int status;
        std::string out, err;
        // The path is relative to the working folder, and "<missing>" stands for no such file.
        // Where add must fail the name is "Dict3.dat", to show that no file was made under that
        // spelling either.
        std::string file, bytes;  // a file in the working folder and what it holds after
    };
    auto none = [] {};
    // Add writes a line feed before the word and none after it, so an empty file becomes "\nact",
    // whose empty first line gives no match. A report does not follow file order (bat, act prints
    // as act, bat), and it repeats a word stored twice.
    const Step steps[] = {
        {"first add",
         [] { WriteFile("dict3.dat", "bat"); },
         {"add", "cat"},
         0,
         "The Word 'cat' Was Successfully Added\n",
         "",
         "dict3.dat",
         "bat\ncat"},
        {"decode finds both",
         none,
         {"decode", "228"},
         0,
         kReport228 + "bat\ncat\n\n",
         "",
         "dict3.dat",
         "bat\ncat"},
        {"removed: decode",
         [] { ::unlink("dict3.dat"); },
         {"decode", "228"},
         1,
         "",
         "Missing Dictionary Files\n",
         "dict3.dat",
         "<missing>"},
        {"removed: add makes no file",
         none,
         {"add", "act"},
         1,
         "",
         "Missing Dictionary Files\n",
         "Dict3.dat",
         "<missing>"},
        {"made anew in capitals",
         [] { WriteFile("DICT3.DAT", "act"); },
         {"decode", "228"},
         0,
         kReport228 + "act\n\n",
         "",
         "DICT3.DAT",
         "act"},
        {"add goes to the capitals' file",
         none,
         {"add", "bat"},
         0,
         "The Word 'bat' Was Successfully Added\n",
         "",
         "DICT3.DAT",
         "act\nbat"},
        {"replaced by a renamed file",
         [] {
             WriteFile("new.dat", "cat\ncat");
             // Puts another file under the same name in one step; a report of cat twice, without
             // act or bat, shows the new file was read.
             ASSERT_EQ(::rename("new.dat", "DICT3.DAT"), 0);
         },
         {"decode", "228"},
         0,
         kReport228 + "cat\ncat\n\n",
         "",
         "DICT3.DAT",
         "cat\ncat"},
        {"replaced by a directory",
         [] {
             // Without this the capitals' file would remain beside the directory for add to find.
             ASSERT_EQ(::unlink("DICT3.DAT"), 0);
             ASSERT_EQ(::mkdir("dict3.dat", 0755), 0);
         },
         {"add", "act"},
         1,
         "",
         "Missing Dictionary Files\n",
         "Dict3.dat",
         "<missing>"},
        {"replaced by a link to a shared file",
         [] {
             // Works only on an empty directory, so the failed add must have put nothing inside.
             ASSERT_EQ(::rmdir("dict3.dat"), 0);
             WriteFile("../shared/words3.dat", "bat");
             // The same path serves the write and the link: the process is in the working folder,
             // and the link lies in it.
             ASSERT_EQ(::symlink("../shared/words3.dat", "dict3.dat"), 0);
         },
         {"add", "act"},
         0,
         "The Word 'act' Was Successfully Added\n",
         "",
         "../shared/words3.dat",
         "bat\nact"},
        {"decode through the link",
         none,
         {"decode", "228"},
         0,
         kReport228 + "act\nbat\n\n",
         "",
         "../shared/words3.dat",
         "bat\nact"},
        {"replaced by an empty file",
         [] {
             // Removes the link and not its target; otherwise the write below would follow it and
             // empty the shared file.
             ASSERT_EQ(::unlink("dict3.dat"), 0);
             WriteFile("dict3.dat", "");
         },
         {"decode", "228"},
         0,
         kReport228 + "No Matches Found\n",
         "",
         "dict3.dat",
         ""},
        {"add to the empty file",
         none,
         {"add", "act"},
         0,
         "The Word 'act' Was Successfully Added\n",
         "",
         "dict3.dat",
         "\nact"},
        {"and found", none, {"decode", "228"}, 0, kReport228 + "act\n\n", "", "dict3.dat", "\nact"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The changes and the checked file names are relative, so this comes before both.
        ASSERT_EQ(::chdir(work.c_str()), 0);
        step.change();
        support_test::CliRun run = RunCli(work, step.args);
        EXPECT_EQ(run.status, step.status);
        EXPECT_EQ(run.out, step.out);
        EXPECT_EQ(run.err, support_test::WithFolderHints(step.err, work));
        EXPECT_EQ(ReadFile(step.file), step.bytes) << step.file;
        // Holds after the failing steps as well as the successful ones.
        EXPECT_EQ(WorkFilesIn(work), std::set<std::string>{});
    }
    // The process is still in the working folder, and the shared file must outlast the link to it.
    EXPECT_TRUE(Exists("../shared/words3.dat"));
}

}  // namespace
