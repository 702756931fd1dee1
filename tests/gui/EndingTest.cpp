// How the program ends, each in a child process: a command's failure shows
// its message box and then ends with status 1; Exit ends with status 0 with
// the window still open; Esc closes the main window and the start-up
// returns. The child reports what it saw on stderr, and the files left
// behind from an exit handler.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/KeypadApp.h"
#include "app/KeypadDlg.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/Faults.h"

using platform::ui::AfxWinMain;

using res::IDC_ADD_WORD;
using res::IDC_DECODE;
using res::IDC_ENCODE;
using res::IDC_EXIT;
using res::IDC_NUMBER;
using res::IDC_WORD_TO_ADD;
using res::IDC_WORD_TO_ENCODE;

using app::CKeypadDlg;
using app::theApp;

namespace {

using gui_test::Control;
using gui_test::DialogTitled;
using gui_test::PressKey;
using gui_test::WhenModal;
using support_test::Exists;
using support_test::WriteFile;

const QString kMain = "Lurovan v1.0";

// Escapes `text` for a death test's regular expression.
std::string Literal(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::vector<std::string>* g_reportedFiles = nullptr;
QPointer<QWidget>* g_mainWindow = nullptr;

std::string FileStates() {
    std::string states;
    for (const std::string& name : *g_reportedFiles) {
        states += " " + name + (Exists(name) ? "=present" : "=absent");
    }
    return states;
}

// The child ends before its fixture's TearDown could remove its folder.
void RemoveFixtureFolder() {
    std::error_code ignored;
    std::filesystem::path here = std::filesystem::current_path(ignored);
    std::filesystem::path folder;  // the fixture's own folder, above any case folder
    for (const std::filesystem::path& part : here) {
        folder /= part;
        if (part.string().rfind("lurovan-test-", 0) == 0) break;
    }
    if (folder.parent_path() == "/tmp" &&
        folder.filename().string().rfind("lurovan-test-", 0) == 0) {
        std::filesystem::current_path("/tmp", ignored);
        std::filesystem::remove_all(folder, ignored);
    }
}

// Runs at exit: what is on disk, and whether the window was still up.
void ReportAtExit() {
    std::fprintf(stderr, "at exit: window %s;%s\n",
                 (*g_mainWindow && (*g_mainWindow)->isVisible()) ? "open" : "closed",
                 FileStates().c_str());
    RemoveFixtureFolder();
}

// The child's side: shows the main window, presses `button`, gives the
// prompt `entry` (when `prompt` is not empty), describes any message box
// and dismisses it. Never returns: the program must end the process.
[[noreturn]] void RunToTheEnd(int button, const QString& prompt, int editId, const QString& entry,
                              std::vector<std::string> files) {
    gui_test::EnsureApplication();
    QTimer::singleShot(10000, [] {
        std::fputs("watchdog: the program did not end\n", stderr);
        std::_Exit(3);
    });
    g_reportedFiles = new std::vector<std::string>(std::move(files));
    g_mainWindow = new QPointer<QWidget>;
    std::atexit(ReportAtExit);
    auto* dlg = new CKeypadDlg;  // the process ends inside it
    WhenModal(DialogTitled(kMain), [=](QDialog* main) {
        *g_mainWindow = main;
        if (!prompt.isEmpty()) {
            WhenModal(DialogTitled(prompt), [=](QDialog* p) {
                QLineEdit* edit = Control<QLineEdit>(p, editId);
                QTest::keyClicks(edit, entry);
                edit->setFocus();
                PressKey(p, Qt::Key_Return);
            });
        }
        WhenModal(gui_test::MessageBox(), [main](QDialog* dialog) {
            auto* box = static_cast<QMessageBox*>(dialog);
            std::fprintf(stderr, "box: caption '%s' text '%s' buttons %d owner '%s';%s\n",
                         qPrintable(box->windowTitle()), qPrintable(box->text()),
                         static_cast<int>(box->buttons().size()),
                         box->parentWidget() == main ? "main window" : "other",
                         FileStates().c_str());
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(Control<QPushButton>(main, button), Qt::LeftButton);
    });
    dlg->DoModal();
    std::fputs("the main window closed\n", stderr);
    std::_Exit(4);
}

class EndingTest : public support_test::FaultyWorkDirTest {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        FaultyWorkDirTest::SetUp();
    }
};

TEST_F(EndingTest, FailuresShowTheirMessageThenEndWithStatusOne) {
    struct Case {
        const char* name;
        int button;
        const char* prompt;
        int editId;
        const char* entry;
        std::function<void()> arrange;
        std::string message;
        std::vector<std::string> files;
        std::string whileShown;  // file states while the box is up
        std::string atExit;      // and after it was dismissed
    };
    const std::string decode = "Enter Number To Decode :";
    const std::string addWord = "Enter Word To Add :";
    const std::string encode = "Enter Word To Encode :";
    const std::vector<std::string> work = {"temp.$$$", "combos.dat", "matches.dat"};
    int held = -1;  // the folder lock of the case that holds one
    const Case cases[] = {
        {"decode, no dictionary of the length: combos.dat goes once the box is dismissed",
         IDC_DECODE, decode.c_str(), IDC_NUMBER, "2301", [] { WriteFile("dict3.dat", "bat"); },
         "Missing Dictionary Files", work, " temp.$$$=absent combos.dat=present matches.dat=absent",
         " temp.$$$=absent combos.dat=absent matches.dat=absent"},
        {"decode, empty entry",
         IDC_DECODE,
         decode.c_str(),
         IDC_NUMBER,
         "",
         [] {},
         "Missing Dictionary Files",
         {"combos.dat"},
         " combos.dat=present",
         " combos.dat=absent"},
        {"decode, the report cannot be read back",
         IDC_DECODE,
         decode.c_str(),
         IDC_NUMBER,
         "22",
         [] {
             WriteFile("dict2.dat", "ab");
             FailOpen("matches.dat", false);
         },
         "Error opening 'matches.dat' for reading",
         {"matches.dat"},
         " matches.dat=present",
         " matches.dat=present"},
        {"encode, the scratch file cannot be made",
         IDC_ENCODE,
         encode.c_str(),
         IDC_WORD_TO_ENCODE,
         "cat",
         [] { FailOpen("temp.$$$", true); },
         "Error opening 'temp.$$$' for writing",
         {"temp.$$$"},
         " temp.$$$=absent",
         " temp.$$$=absent"},
        {"encode, the scratch file cannot be read back",
         IDC_ENCODE,
         encode.c_str(),
         IDC_WORD_TO_ENCODE,
         "cat",
         [] { FailOpen("temp.$$$", false); },
         "Error opening 'temp.$$$' for reading",
         {"temp.$$$"},
         " temp.$$$=present",
         " temp.$$$=present"},
        {"add word, no dictionary of the length",
         IDC_ADD_WORD,
         addWord.c_str(),
         IDC_WORD_TO_ADD,
         "cat",
         [] { WriteFile("dict4.dat", "bath"); },
         "Missing Dictionary Files",
         {"Dict3.dat", "dict3.dat"},
         " Dict3.dat=absent dict3.dat=absent",
         " Dict3.dat=absent dict3.dat=absent"},
        {"decode while another command holds the folder and the wait for it fails",
         IDC_DECODE,
         decode.c_str(),
         IDC_NUMBER,
         "228",
         [&held] {
             WriteFile("dict3.dat", "bat\ncat");
             // The parent holds the lock; the child, which runs this too,
             // finds it held.
             held = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             if (held >= 0) ::flock(held, LOCK_EX | LOCK_NB);
             support_test::fault::SetLockWaitError(ENOLCK);
         },
         std::string("Cannot wait for the other command in this folder: ") + std::strerror(ENOLCK),
         {"combos.dat", "matches.dat"},
         " combos.dat=absent matches.dat=absent",
         " combos.dat=absent matches.dat=absent"},
        {"add word, empty entry",
         IDC_ADD_WORD,
         addWord.c_str(),
         IDC_WORD_TO_ADD,
         "",
         [] {},
         "Missing Dictionary Files",
         {},
         "",
         ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own: the child runs every case's set-up up to its own.
        const std::string folder = dir() + "/case" + std::to_string(++index);
        std::filesystem::create_directory(folder);
        std::filesystem::current_path(folder);
        c.arrange();
        const std::string expected = Literal("box: caption 'Lurovan v1.0' text '" + c.message +
                                             "' buttons 1 owner 'main window';" + c.whileShown +
                                             "\nat exit: window open;" + c.atExit + "\n");
        EXPECT_EXIT(RunToTheEnd(c.button, c.prompt, c.editId, c.entry, c.files),
                    testing::ExitedWithCode(1), expected);
        support_test::fault::ClearFaults();
        std::filesystem::current_path(dir());
    }
    if (held >= 0) ::close(held);
}

TEST_F(EndingTest, ExitEndsWithStatusZeroWithTheWindowOpen) {
    EXPECT_EXIT(RunToTheEnd(IDC_EXIT, "", 0, "", {}), testing::ExitedWithCode(0),
                "at exit: window open;\n");
}

// Start-up through AfxWinMain, as the program's main runs it. The driver
// is armed when the application object is made, before any window.
std::function<void(QDialog*)>* g_startUpScript = nullptr;

void ArmStartUpScript() {
    WhenModal(DialogTitled(kMain), [](QDialog* main) {
        std::fprintf(stderr, "main window is the application's: %s\n",
                     theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd == main ? "yes" : "no");
        (*g_startUpScript)(main);
    });
}

[[noreturn]] void StartTheProgram(std::function<void(QDialog*)> script) {
    g_startUpScript = new std::function<void(QDialog*)>(std::move(script));
    g_mainWindow = new QPointer<QWidget>;
    g_reportedFiles = new std::vector<std::string>;
    std::atexit(RemoveFixtureFolder);
    qAddPreRoutine(ArmStartUpScript);
    static char name[] = "lurovan";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    int status = AfxWinMain(argc, argv, res::Module());
    std::fprintf(stderr, "AfxWinMain returned %d\n", status);
    std::exit(status == 0 ? 7 : 8);
}

TEST_F(EndingTest, StartUpRunsTheMainWindowUntilEscCloses) {
    EXPECT_EXIT(StartTheProgram([](QDialog* main) { PressKey(main, Qt::Key_Escape); }),
                testing::ExitedWithCode(7),
                "main window is the application's: yes\n(.*\n)?AfxWinMain returned 0\n");
}

TEST_F(EndingTest, StartUpThenExitEndsInsideTheWindow) {
    EXPECT_EXIT(StartTheProgram([](QDialog* main) {
                    *g_mainWindow = main;
                    std::atexit(ReportAtExit);
                    QTest::mouseClick(Control<QPushButton>(main, IDC_EXIT), Qt::LeftButton);
                }),
                testing::ExitedWithCode(0),
                "main window is the application's: yes\n(.*\n)?at exit: window open;\n");
}

}  // namespace
