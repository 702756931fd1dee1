// Shortcuts followed at once by other keys, as a hurried person types them:
// the keys typed right after a shortcut belong to the prompt it opens, the
// main window never sees them, and no second prompt opens over the first.
// And a command that has to wait for another one in the same folder.
// "Right after" is modelled by a key event that is already queued when the
// shortcut is handled.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/KeypadDlg.h"
#include "res/Resource.h"
#include "tests/gui/GuiTest.h"

using res::IDC_DECODE;
using res::IDC_NUMBER;

using app::CKeypadDlg;

namespace {

using gui_test::Control;
using gui_test::DialogTitled;
using gui_test::PressKey;
using gui_test::RunModal;
using gui_test::StatusBytes;
using gui_test::WaitUntil;
using gui_test::WhenModal;
using support_test::Exists;
using support_test::ReadFile;
using support_test::WriteFile;

const QString kMain = "Lurovan v1.0";

// Counts the windows of ours that are up at once, main window included.
class OpenWindows : public QObject {
  public:
    OpenWindows() { qApp->installEventFilter(this); }
    ~OpenWindows() override { qApp->removeEventFilter(this); }
    int most = 0;
    std::vector<std::string> shown;  // captions, in the order they came up

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isWindow()) {
            shown.push_back(dialog->windowTitle().toStdString());
            int up = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (qobject_cast<QDialog*>(w) != nullptr && w->isVisible()) ++up;
            }
            most = std::max(most, up);
        }
        return false;
    }
};

class HurriedKeysTest : public gui_test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        dlg = std::make_unique<CKeypadDlg>();
        // A prompt that nothing closes must fail the test, not hang it.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "windows still open after 4 s";
            while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal->done(QDialog::Rejected);
                QApplication::processEvents();
            }
        });
        watchdog.start(4000);
    }
    void TearDown() override {
        watchdog.stop();
        dlg.reset();
        WindowTest::TearDown();
    }

    // Presses Alt+`letter` on the main window with `then` already queued:
    // `then` runs at the first chance the program gives the event loop, as
    // keys typed within a few milliseconds would.
    static void ShortcutThen(QDialog* main, Qt::Key letter, std::function<void()> then) {
        gui_test::Activate(main);
        QTimer::singleShot(0, main, std::move(then));
        QTest::keyClick(main, letter, Qt::AltModifier);
    }

    std::unique_ptr<CKeypadDlg> dlg;
    QTimer watchdog;
};

TEST_F(HurriedKeysTest, EscRightAfterAShortcutCancelsThePromptNotTheProgram) {
    OpenWindows windows;
    RunModal(*dlg, kMain, [&](QDialog* main) {
        QPointer<QDialog> alive = main;
        ShortcutThen(main, Qt::Key_N, [main] { PressKey(main, Qt::Key_Escape); });
        // Whatever was late would have come by now.
        QTest::qWait(250);
        ASSERT_TRUE(alive && main->isVisible()) << "Esc closed the main window";
        EXPECT_EQ(QApplication::activeModalWidget(), main) << "the prompt was cancelled";
        EXPECT_EQ(StatusBytes(main), "");
    });
    EXPECT_EQ(windows.shown, (std::vector<std::string>{"Lurovan v1.0", "Enter Word To Encode :"}));
    EXPECT_FALSE(Exists("temp.$$$"));
}

TEST_F(HurriedKeysTest, KeysTypedRightAfterAShortcutGoToItsPromptInOrder) {
    WriteFile("dict3.dat", "bat");
    RunModal(*dlg, kMain, [&](QDialog* main) {
        // The add-word prompt starts on Cancel: Tab reaches the field.
        ShortcutThen(main, Qt::Key_A, [main] {
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_C, Qt::Key_A, Qt::Key_B, Qt::Key_Return}) {
                PressKey(main, key);
            }
        });
        EXPECT_TRUE(WaitUntil([&] {
            return StatusBytes(main) == "The Word 'cab' Was Successfully Added";
        })) << StatusBytes(main);
        QTest::qWait(150);
        EXPECT_EQ(QApplication::activeModalWidget(), main);
    });
    EXPECT_EQ(ReadFile("dict3.dat"), "bat\ncab");
}

TEST_F(HurriedKeysTest, NoSecondPromptOpensOverTheFirst) {
    WriteFile("dict3.dat", "bat");
    // Alt+A then Enter: the add-word prompt starts on Cancel, so Enter
    // cancels it; it must not press the main window's default button.
    {
        OpenWindows windows;
        RunModal(*dlg, kMain, [&](QDialog* main) {
            ShortcutThen(main, Qt::Key_A, [main] { PressKey(main, Qt::Key_Return); });
            QTest::qWait(250);
            EXPECT_EQ(QApplication::activeModalWidget(), main);
        });
        EXPECT_EQ(windows.most, 2);
        EXPECT_EQ(windows.shown, (std::vector<std::string>{"Lurovan v1.0", "Enter Word To Add :"}));
    }
    // Alt+N then Alt+A: the second shortcut is the encode prompt's key, and
    // that prompt has no such shortcut.
    {
        OpenWindows windows;
        RunModal(*dlg, kMain, [&](QDialog* main) {
            WhenModal(DialogTitled("Enter Word To Encode :"), [](QDialog* prompt) {
                QTest::qWait(250);
                PressKey(prompt, Qt::Key_Escape);
            });
            ShortcutThen(main, Qt::Key_N,
                         [main] { QTest::keyClick(main, Qt::Key_A, Qt::AltModifier); });
            EXPECT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == main; }));
            QTest::qWait(150);
        });
        EXPECT_EQ(windows.most, 2);
        EXPECT_EQ(windows.shown,
                  (std::vector<std::string>{"Lurovan v1.0", "Enter Word To Encode :"}));
    }
    EXPECT_EQ(ReadFile("dict3.dat"), "bat");
}

// A second window (or a terminal) at work in the same folder: the window's
// command waits for it; the window's open prompt holds nothing.
TEST_F(HurriedKeysTest, ACommandWaitsForTheFoldersLockAndAnOpenPromptHoldsNone) {
    WriteFile("dict3.dat", "bat\ncat");
    RunModal(*dlg, kMain, [&](QDialog* main) {
        WhenModal(DialogTitled("Enter Number To Decode :"), [](QDialog* prompt) {
            int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            EXPECT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0) << "the prompt holds the folder";
            // Another command starts while the prompt is still open, and
            // runs on after it was accepted.
            std::thread([folder] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1200));
                ::close(folder);
            }).detach();
            QLineEdit* edit = Control<QLineEdit>(prompt, IDC_NUMBER);
            QTest::keyClicks(edit, "228");
            edit->setFocus();
            PressKey(prompt, Qt::Key_Return);
        });
        auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(Control<QPushButton>(main, IDC_DECODE), Qt::LeftButton);
        auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(1000)) << "the decode did not wait";
        EXPECT_EQ(StatusBytes(main),
                  "Matche(s) for 228...\r\n" + std::string(51, '-') + "\r\nbat\r\ncat\r\n");
    });
}

}  // namespace
