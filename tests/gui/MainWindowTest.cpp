// The main window driven as a person would: its buttons by mouse, keyboard
// and mnemonic, the three commands through their prompts, the status
// output, the About box, the system commands and the minimised icon.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/IconPlacement.h"
#include "app/KeypadApp.h"
#include "app/KeypadDlg.h"
#include "platform/ui/EditText.h"
#include "platform/ui/ResourceModule.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/gui/GuiTest.h"

using platform::CString;

using platform::ui::BN_CLICKED;
using platform::ui::CN_COMMAND;
using platform::ui::HICON;
using platform::ui::ID_HELP;
using platform::ui::IDCANCEL;
using platform::ui::SC_CLOSE;
using platform::ui::SC_MINIMIZE;
using platform::ui::SC_RESTORE;
using platform::ui::UINT;
using platform::ui::WM_QUERYDRAGICON;
using platform::ui::WM_SYSCOMMAND;

using res::IDC_ABOUT;
using res::IDC_ADD_WORD;
using res::IDC_DECODE;
using res::IDC_ENCODE;
using res::IDC_NUMBER;
using res::IDC_STATUS_OUTPUT;
using res::IDC_WORD_TO_ADD;
using res::IDC_WORD_TO_ENCODE;

using app::CenteredIconOffset;
using app::CKeypadDlg;
using app::theApp;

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

// DialogTitled compares a window's whole title with these captions, so a caption that differs by
// one character shows up as WhenModal's timeout after 5000 ms, not as a failed comparison.
const QString kMain = "Lurovan v1.0";
const QString kNumberPrompt = "Enter Number To Decode :";
const QString kEncodePrompt = "Enter Word To Encode :";
const QString kAddWordPrompt = "Enter Word To Add :";
const QString kAbout = "About Lurovan v1.0";
// The parentheses matter: they give 51 dashes, while braces would give a string of the two
// characters with codes 51 and '-'.
const std::string kRule(51, '-');

// Exposes the main window's protected parts to the tests.
class TestableKeypadDlg : public CKeypadDlg {
  public:
    using CKeypadDlg::m_hIcon;
};

// One dialog object serves a whole test, so what it remembers between prompts, or between two
// RunModal calls, is part of what the tests observe. Input is armed first with WhenPrompt,
// WhenPromptPeek or WhenModal, and then the command is triggered.
class MainWindowTest : public gui_test::WindowTest {
  protected:
    // The command runs inside the click: this returns after the armed prompt has closed, so
    // callers read the status output straight away.
    void Click(QDialog* main, int id) {
        QTest::mouseClick(Control<QPushButton>(main, id), Qt::LeftButton);
    }
    // Arms the prompt `caption`: types `keys` into field `editId`, then
    // presses `end` there (Enter accepts, Esc cancels).
    void WhenPrompt(const QString& caption, int editId, const QString& keys,
                    Qt::Key end = Qt::Key_Return) {
        // The handler runs from a timer after this function has returned, so it must hold copies
        // of the arguments; references to them would dangle.
        WhenModal(DialogTitled(caption), [=](QDialog* prompt) {
            QLineEdit* edit = Control<QLineEdit>(prompt, editId);
            QTest::keyClicks(edit, keys);
            // The letters were sent straight to the field, but PressKey goes to whatever has the
            // focus. In the add-word prompt that is Cancel at first, so without this line Enter
            // would cancel instead of accept.
            edit->setFocus();
            PressKey(prompt, end);
        });
    }
    // Arms the prompt `caption` to report the text its field opens with,
    // then cancel.
    void WhenPromptPeek(const QString& caption, int editId, QString* shown) {
        // The copy is of the pointer, so the string it points to must live until the prompt has
        // closed. Callers keep it in a local declared before the click or key that opens the
        // prompt.
        WhenModal(DialogTitled(caption), [=](QDialog* prompt) {
            *shown = Control<QLineEdit>(prompt, editId)->text();
            // Cancelling keeps the peek free of side effects: no command runs and the remembered
            // entry stays as it was.
            PressKey(prompt, Qt::Key_Escape);
        });
    }
    // The names are relative, so this looks in the current directory, which the base fixture makes
    // a temporary one for the test.
    static bool NoWorkFiles() {
        return !Exists("temp.$$$") && !Exists("combos.dat") && !Exists("matches.dat");
    }

    void SetUp() override {
        WindowTest::SetUp();
        dlg = std::make_unique<TestableKeypadDlg>();  // after the resources are set
    }
    void TearDown() override {
        // The dialog goes before the base's TearDown, which fails the test for top-level windows
        // that are still visible.
        dlg.reset();
        WindowTest::TearDown();
    }

    std::unique_ptr<TestableKeypadDlg> dlg;
};

TEST_F(MainWindowTest, DecodeShowsTheReportLineByLine) {
    // Both words have the keys 2-2-8 (b and c share 2 with a, t is on 8), so one number must list
    // two matches, in dictionary order.
    WriteFile("dict3.dat", "bat\ncat");
    RunModal(*dlg, kMain, [&](QDialog* main) {
        WhenPrompt(kNumberPrompt, IDC_NUMBER, "228");
        Click(main, IDC_DECODE);
        EXPECT_EQ(StatusBytes(main), "Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n");
        QTextDocument* doc = Control<QPlainTextEdit>(main, IDC_STATUS_OUTPUT)->document();
        // An ASSERT leaves this lambda, not the test: RunModal then ends the window and the line
        // after it still runs.
        ASSERT_EQ(doc->blockCount(), 5);  // four lines and the empty one after the last CR LF
        EXPECT_EQ(doc->findBlockByNumber(0).text(), "Matche(s) for 228...");
        EXPECT_EQ(doc->findBlockByNumber(1).text().toStdString(), kRule);
        EXPECT_EQ(doc->findBlockByNumber(2).text(), "bat");
        EXPECT_EQ(doc->findBlockByNumber(3).text(), "cat");
        EXPECT_TRUE(NoWorkFiles());
    });
    // The window is gone by now, so this shows that the member keeps the report, CR LF included,
    // after the dialog has ended.
    EXPECT_EQ(dlg->m_strOutput, CString("Matche(s) for 228...\r\n" + kRule + "\r\nbat\r\ncat\r\n"));
}

TEST_F(MainWindowTest, EncodeAndAddWordFromTheKeyboard) {
    // There is no newline after the last word. The add must therefore write the separator before
    // the new word and none after it, as the final comparison of the file checks.
    WriteFile("dict3.dat", "dog");
    RunModal(*dlg, kMain, [&](QDialog* main) {
        gui_test::Activate(main);
        // Alt+N: "E&nter Word To Encode".
        WhenPrompt(kEncodePrompt, IDC_WORD_TO_ENCODE, "Hello");
        QTest::keyClick(main, Qt::Key_N, Qt::AltModifier);
        // The capital is folded before encoding: h-e-l-l-o gives 4-3-5-5-6. The result of a
        // shortcut is waited for rather than read at once as after a click.
        EXPECT_TRUE(WaitUntil([&] { return StatusBytes(main) == "hello = 43556"; }))
            << StatusBytes(main);
        EXPECT_TRUE(NoWorkFiles());
        // Alt+A: "&Add Word To Dictionary"; the prompt starts on Cancel, so
        // Tab to the field first.
        WhenModal(DialogTitled(kAddWordPrompt), [](QDialog* prompt) {
            // PressKey looks up the focused control anew at each call, so this Tab goes to Cancel
            // and the Enter below goes to the field.
            PressKey(prompt, Qt::Key_Tab);
            EXPECT_EQ(prompt->focusWidget(), platform::ui::GetDlgItem(prompt, IDC_WORD_TO_ADD));
            QTest::keyClicks(prompt->focusWidget(), "Cat");
            PressKey(prompt, Qt::Key_Return);
        });
        // The encode prompt was the active window in between, and Qt matches a shortcut only in
        // the active window.
        gui_test::Activate(main);
        QTest::keyClick(main, Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(WaitUntil([&] {
            return StatusBytes(main) == "The Word 'cat' Was Successfully Added";
        })) << StatusBytes(main);
    });
    EXPECT_EQ(ReadFile("dict3.dat"), "dog\ncat");
}

TEST_F(MainWindowTest, EnterPressesTheFocusedButtonElseDecode) {
    // The number in the file name goes with the word length: dict1 for "a", as dict2 for "ad" and
    // dict3 for "bat" in the other tests.
    WriteFile("dict1.dat", "a");
    RunModal(*dlg, kMain, [&](QDialog* main) {
        gui_test::Activate(main);
        // Focus starts on decode.
        ASSERT_EQ(main->focusWidget(), platform::ui::GetDlgItem(main, IDC_DECODE));
        WhenPrompt(kNumberPrompt, IDC_NUMBER, "2");
        PressKey(main, Qt::Key_Return);
        EXPECT_EQ(StatusBytes(main), "Matche(s) for 2...\r\n" + kRule + "\r\na\r\n");
        // The encode button focused: Enter encodes.
        platform::ui::GetDlgItem(main, IDC_ENCODE)->setFocus();
        WhenPrompt(kEncodePrompt, IDC_WORD_TO_ENCODE, "ab");
        PressKey(main, Qt::Key_Return);
        // This works with dict1.dat as the sole dictionary: encoding a two-letter word needs no
        // dict2.dat.
        EXPECT_EQ(StatusBytes(main), "ab = 22");
        // From the status output Enter goes to the default button, decode.
        platform::ui::GetDlgItem(main, IDC_STATUS_OUTPUT)->setFocus();
        QString shown;
        WhenPromptPeek(kNumberPrompt, IDC_NUMBER, &shown);
        PressKey(main, Qt::Key_Return);
        EXPECT_EQ(shown, "2") << "the decode prompt, with its last entry";
        // The peek cancelled the decode, so the text of the earlier encode must still stand.
        EXPECT_EQ(StatusBytes(main), "ab = 22");
    });
}

TEST_F(MainWindowTest, CancelChangesNothingAndPromptsKeepTheirOwnEntries) {
    WriteFile("dict3.dat", "bat");
    RunModal(*dlg, kMain, [&](QDialog* main) {
        WhenPrompt(kNumberPrompt, IDC_NUMBER, "228");
        Click(main, IDC_DECODE);
        WhenPrompt(kEncodePrompt, IDC_WORD_TO_ENCODE, "cab");
        Click(main, IDC_ENCODE);
        // The baseline is the encode's output, which has already replaced the decode report; the
        // three cancelled commands below must leave it untouched.
        const std::string shownBefore = StatusBytes(main);
        EXPECT_EQ(shownBefore, "cab = 222");

        // Typed, then cancelled with Esc or the Cancel button: nothing moves.
        WhenPrompt(kNumberPrompt, IDC_NUMBER, "9", Qt::Key_Escape);
        Click(main, IDC_DECODE);
        WhenPrompt(kAddWordPrompt, IDC_WORD_TO_ADD, "zzz", Qt::Key_Escape);
        Click(main, IDC_ADD_WORD);
        WhenModal(DialogTitled(kEncodePrompt), [](QDialog* prompt) {
            QTest::keyClicks(Control<QLineEdit>(prompt, IDC_WORD_TO_ENCODE), "xyz");
            QTest::mouseClick(Control<QPushButton>(prompt, IDCANCEL), Qt::LeftButton);
        });
        Click(main, IDC_ENCODE);
        EXPECT_EQ(StatusBytes(main), shownBefore);
        EXPECT_TRUE(NoWorkFiles());
        EXPECT_EQ(ReadFile("dict3.dat"), "bat");

        QString number, encode, addWord;
        WhenPromptPeek(kNumberPrompt, IDC_NUMBER, &number);
        Click(main, IDC_DECODE);
        WhenPromptPeek(kEncodePrompt, IDC_WORD_TO_ENCODE, &encode);
        Click(main, IDC_ENCODE);
        WhenPromptPeek(kAddWordPrompt, IDC_WORD_TO_ADD, &addWord);
        Click(main, IDC_ADD_WORD);
        // The prompts reopen with the last accepted entries, not the cancelled "9" and "xyz". The
        // add-word field is empty because its one entry, "zzz", was cancelled.
        EXPECT_EQ(number, "228");
        EXPECT_EQ(encode, "cab");
        EXPECT_EQ(addWord, "");
    });
}

TEST_F(MainWindowTest, StatusOutputScrollsAndCopiesButDoesNotEdit) {
    std::string words;
    // The same word forty times: duplicates in the dictionary are reported as often as they occur,
    // which gives a long report from a short number.
    for (int i = 0; i < 40; ++i) words += "ad\n";  // 4 + 40 lines of report
    WriteFile("dict2.dat", words);
    RunModal(*dlg, kMain, [&](QDialog* main) {
        WhenPrompt(kNumberPrompt, IDC_NUMBER, "23");
        Click(main, IDC_DECODE);
        auto* output = Control<QPlainTextEdit>(main, IDC_STATUS_OUTPUT);
        const std::string before = StatusBytes(main);
        // The heading is 19 characters plus CR LF, the rule 51 plus CR LF, and "ad" with CR LF
        // takes 4 bytes, 40 times: 234 in all.
        ASSERT_EQ(before.size(), 21u + 53u + 40u * 4u);
        EXPECT_TRUE(output->isReadOnly());
        EXPECT_TRUE(output->verticalScrollBar()->isVisible());
        EXPECT_GT(output->verticalScrollBar()->maximum(), 0) << "more lines than fit";
        output->setFocus();
        QTest::keyClicks(output, "typed");
        QTest::keyClick(output, Qt::Key_Delete);
        EXPECT_EQ(StatusBytes(main), before);
        output->selectAll();
        QTest::keyClick(output, Qt::Key_C, Qt::ControlModifier);
        // The clipboard holds text and "before" holds bytes, so they are converted back with the
        // same flag that StatusBytes passes.
        EXPECT_EQ(QApplication::clipboard()->text(), platform::ui::TextFromBytes(before, true));
        // Tab leaves it for the next stop, the encode button.
        QTest::keyClick(output, Qt::Key_Tab);
        EXPECT_EQ(main->focusWidget(), platform::ui::GetDlgItem(main, IDC_ENCODE));
    });
}

TEST_F(MainWindowTest, AboutBoxFromItsButtonAndTheSystemMenuCommand) {
    RunModal(*dlg, kMain, [&](QDialog* main) {
        int shown = 0;
        // The references to "shown" and "main" stay valid because the handlers run while this
        // script is still on the stack.
        auto countAndClose = [&](QDialog* about) {
            ++shown;
            EXPECT_EQ(about->parentWidget(), main) << "owned by the main window";
            PressKey(about, Qt::Key_Escape);
        };
        WhenModal(DialogTitled(kAbout), countAndClose);
        Click(main, IDC_ABOUT);
        EXPECT_EQ(shown, 1);

        gui_test::Activate(main);
        WhenModal(DialogTitled(kAbout), countAndClose);
        QTest::keyClick(main, Qt::Key_B, Qt::AltModifier);  // "A&bout Lurovan"
        EXPECT_TRUE(WaitUntil([&] { return shown == 2; }));

        // The low four bits of a system command are the system's own.
        for (UINT command : {0x0010u, 0x001Fu}) {
            // Without its low four bits 0x001F is 0x0010, so both values must open the box. A
            // handler serves one window, hence a new one for each pass.
            WhenModal(DialogTitled(kAbout), countAndClose);
            dlg->SendMessage(WM_SYSCOMMAND, command, 0);
        }
        EXPECT_EQ(shown, 4);
        // No handler is armed, since no window is due; one left waiting would make TearDown fail
        // the test.
        dlg->SendMessage(WM_SYSCOMMAND, 0x0020, 0);
        EXPECT_EQ(QApplication::activeModalWidget(), main) << "0x0020 opens nothing";
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(shown, 4);
    });
}

TEST_F(MainWindowTest, EscCloseBoxAndSystemCloseEndTheWindow) {
    EXPECT_EQ(RunModal(*dlg, kMain, [](QDialog* main) { PressKey(main, Qt::Key_Escape); }),
              IDCANCEL);
    EXPECT_EQ(RunModal(*dlg, kMain, [](QDialog* main) { main->close(); }), IDCANCEL);
    EXPECT_EQ(
        RunModal(*dlg, kMain, [&](QDialog*) { dlg->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }),
        IDCANCEL);
    // From the status output too: Esc is the dialog's, not the edit's.
    EXPECT_EQ(RunModal(*dlg, kMain,
                       [](QDialog* main) {
                           platform::ui::GetDlgItem(main, IDC_STATUS_OUTPUT)->setFocus();
                           PressKey(main, Qt::Key_Escape);
                       }),
              IDCANCEL);
    // Four runs on one object show that it can be opened again after it ended; the handle must be
    // null once the last has returned.
    EXPECT_EQ(dlg->m_hWnd, nullptr);
}

TEST(IconPlacementTest, CentresAndTruncatesTowardZero) {
    // The values fit (size - 32 + 1) / 2 in integer division: 36 gives 5 / 2 = 2, 29 gives -2 / 2
    // = -1 and 32 gives 1 / 2 = 0.
    EXPECT_EQ(CenteredIconOffset(36, 32), 2);
    EXPECT_EQ(CenteredIconOffset(30, 32), 0);  // -1 / 2 truncates to 0
    EXPECT_EQ(CenteredIconOffset(29, 32), -1);
    EXPECT_EQ(CenteredIconOffset(32, 32), 0);
}

// Equal but for the rounding a backing store of fewer bits per channel gives.
bool Near(QRgb a, QRgb b) {
    // The limit is inclusive and applies per channel: 255 matches 247 but not 246. Alpha is not
    // compared.
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

TEST_F(MainWindowTest, MinimisedWindowDrawsItsIconCentred) {
    RunModal(*dlg, kMain, [&](QDialog* main) {
        ASSERT_NE(dlg->m_hIcon, nullptr);
        const QImage icon = dlg->m_hIcon->pixmap(32, 32).toImage();
        EXPECT_EQ(reinterpret_cast<HICON>(dlg->SendMessage(WM_QUERYDRAGICON)), dlg->m_hIcon);

        // Not minimised: an ordinary dialog, no icon in the client area.
        const int x = CenteredIconOffset(main->width(), 32);
        const int y = CenteredIconOffset(main->height(), 32);
        QImage normal(main->size(), QImage::Format_ARGB32);
        main->render(&normal, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // QImage treats images of different formats as unequal whatever their pixels, so without
        // converting both sides this check could pass for the wrong reason.
        EXPECT_NE(normal.copy(x, y, 32, 32).convertToFormat(QImage::Format_ARGB32),
                  icon.convertToFormat(QImage::Format_ARGB32));

        dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(dlg->IsIconic());
        // The window itself, without the controls over it.
        QImage iconic(main->size(), QImage::Format_ARGB32);
        main->render(&iconic, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // Opaque pixels of the icon land at (x, y), over the erased background.
        int compared = 0;
        for (int py = 0; py < 32; ++py) {
            for (int px = 0; px < 32; ++px) {
                QRgb want = icon.pixel(px, py);
                // Partly transparent pixels are blended with the background, so their colour on
                // screen is not the icon's own.
                if (qAlpha(want) != 255) continue;
                ++compared;
                // x and y were worked out before minimising, so this also relies on the window
                // keeping its size while iconic.
                ASSERT_TRUE(Near(iconic.pixel(x + px, y + py), want)) << px << "," << py;
            }
        }
        // Guards against an empty comparison: of the 1024 pixels more than 300 must have been
        // opaque, or the loop proved little.
        EXPECT_GT(compared, 300);
        // A pixel near the corner, outside the centred icon, must show the plain window colour.
        EXPECT_TRUE(Near(iconic.pixel(1, 1), main->palette().window().color().rgba()));

        dlg->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(dlg->IsIconic());
    });
}

TEST_F(MainWindowTest, HelpCommandReachesTheApplicationsMap) {
    // The application's map routes ID_HELP to the framework's handler; a
    // command nobody maps is not taken.
    EXPECT_TRUE(theApp.OnCmdMsg(ID_HELP, CN_COMMAND));
    // The maps are asked directly, and the result tells whether the command was taken. Decode
    // belongs to the window, so the application must decline it.
    EXPECT_FALSE(theApp.OnCmdMsg(IDC_DECODE, BN_CLICKED));
    EXPECT_FALSE(dlg->OnCmdMsg(ID_HELP, CN_COMMAND)) << "the window itself has no help entry";
    // The dialog has not been shown in this test, so its map must answer without a window.
    EXPECT_TRUE(dlg->OnCmdMsg(IDCANCEL, BN_CLICKED)) << "the dialog's base map takes Cancel";
}

}  // namespace
