// The three prompts and the About box on their own: starting focus, Enter
// and Esc, what the edit fields take, the 10-character limit, and what a
// prompt keeps from one showing to the next.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "dialogs/AboutDlg.h"
#include "dialogs/AddWordDlg.h"
#include "dialogs/EncodeWordDlg.h"
#include "dialogs/EntryPromptDlg.h"
#include "dialogs/NumberPromptDlg.h"
#include "res/Resource.h"
#include "tests/gui/GuiTest.h"

using platform::CString;

using platform::ui::CDialog;
using platform::ui::FALSE;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::INT_PTR;
using platform::ui::TRUE;

using res::IDC_NUMBER;
using res::IDC_WORD_TO_ADD;
using res::IDC_WORD_TO_ENCODE;

using dialogs::CAboutDlg;
using dialogs::CAddWordDlg;
using dialogs::CEncodeWordDlg;
using dialogs::CEntryPromptDlg;
using dialogs::CNumberPromptDlg;

namespace {

using gui_test::Control;
using gui_test::PressKey;
using gui_test::RunModal;

// One prompt class, made through the base the three share.
struct Prompt {
    const char* caption;
    int editId;
    int firstFocus;  // IDOK or IDCANCEL
    // A factory, so a test can start with a prompt that has never been shown. The caller owns the
    // result. Returning the base type lets one table hold three different classes.
    std::function<std::unique_ptr<CEntryPromptDlg>()> make;
};

// The dialog type survives only in the lambda, whose unique_ptr<Dlg> converts to a pointer to the
// shared base. Dlg therefore has to derive from CEntryPromptDlg and be constructible without
// arguments.
template <typename Dlg>
Prompt Make(const char* caption, int editId, int firstFocus) {
    return {caption, editId, firstFocus, [] { return std::make_unique<Dlg>(); }};
}

const Prompt kNumber = Make<CNumberPromptDlg>("Enter Number To Decode :", IDC_NUMBER, IDOK);
const Prompt kAddWord = Make<CAddWordDlg>("Enter Word To Add :", IDC_WORD_TO_ADD, IDCANCEL);
const Prompt kEncode = Make<CEncodeWordDlg>("Enter Word To Encode :", IDC_WORD_TO_ENCODE, IDOK);
// A prompt added here goes through the tests that loop over this table. The tests of typed, pasted
// and overlong text name their prompts themselves and have to be extended by hand.
const Prompt* const kPrompts[] = {&kNumber, &kAddWord, &kEncode};

class PromptTest : public gui_test::WindowTest {
  protected:
    // Shows the prompt, types `keys` into its field, then ends it with `how`.
    INT_PTR Enter(const Prompt& p, CDialog& dlg, const QString& keys, Qt::Key how) {
        return RunModal(dlg, p.caption, [&](QDialog* w) {
            QLineEdit* edit = Control<QLineEdit>(w, p.editId);
            QTest::keyClicks(edit, keys);
            // The keys above are sent straight to the field and need no focus, but the ending key
            // goes to the window. Without this line Return would press the button that starts with
            // the focus, which in the add-word prompt is Cancel, and the entry would be lost.
            edit->setFocus();
            PressKey(w, how);
        });
    }
};

TEST_F(PromptTest, EnterRightAfterOpeningPressesTheFirstButton) {
    // Focus starts on the template's first control: OK in the number and
    // encode prompts, Cancel in the add-word prompt.
    for (const Prompt* p : kPrompts) {
        auto dlg = p->make();
        // Letters are used for the number prompt too: its digit filter does not touch text set by
        // code, so OK has to hand "kept" back unchanged.
        dlg->m_strEntry = "kept";
        INT_PTR result = RunModal(*dlg, p->caption, [&](QDialog* w) {
            EXPECT_EQ(w->focusWidget(), platform::ui::GetDlgItem(w, p->firstFocus)) << p->caption;
            PressKey(w, Qt::Key_Return);
        });
        // A button's control ID is also the dialog's result, so one field serves for both the
        // focus check and this one.
        EXPECT_EQ(result, p->firstFocus) << p->caption;
        EXPECT_EQ(dlg->m_strEntry, CString("kept")) << p->caption;
    }
}

TEST_F(PromptTest, EnterInTheFieldAcceptsAndEscCancels) {
    for (const Prompt* p : kPrompts) {
        auto dlg = p->make();
        EXPECT_EQ(Enter(*p, *dlg, "42", Qt::Key_Return), IDOK) << p->caption;
        EXPECT_EQ(dlg->m_strEntry, CString("42")) << p->caption;
        // The same object is shown a second time, now opening with 42. The check does not depend
        // on whether the 7 joins or replaces that text, because Esc must leave the member as it
        // was either way.
        EXPECT_EQ(Enter(*p, *dlg, "7", Qt::Key_Escape), IDCANCEL) << p->caption;
        EXPECT_EQ(dlg->m_strEntry, CString("42")) << p->caption << ": a cancelled entry is dropped";
        // Shown again: the accepted entry, not the cancelled one.
        RunModal(*dlg, p->caption, [&](QDialog* w) {
            EXPECT_EQ(Control<QLineEdit>(w, p->editId)->text(), "42") << p->caption;
        });
    }
}

TEST_F(PromptTest, FirstShowingIsEmptyAndOkOnItGivesTheEmptyEntry) {
    for (const Prompt* p : kPrompts) {
        auto dlg = p->make();
        INT_PTR result = RunModal(*dlg, p->caption, [&](QDialog* w) {
            EXPECT_EQ(Control<QLineEdit>(w, p->editId)->text(), "") << p->caption;
            // A mouse click reaches OK in all three prompts; Return would press Cancel in the
            // add-word prompt, where that button has the starting focus.
            QTest::mouseClick(Control<QPushButton>(w, IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(result, IDOK) << p->caption;
        EXPECT_TRUE(dlg->m_strEntry.IsEmpty()) << p->caption;
    }
}

TEST_F(PromptTest, CancelButtonAndCloseFromTheWindowSystemCancel) {
    for (const Prompt* p : kPrompts) {
        auto dlg = p->make();
        EXPECT_EQ(RunModal(*dlg, p->caption,
                           [&](QDialog* w) {
                               QTest::keyClicks(Control<QLineEdit>(w, p->editId), "9");
                               QTest::mouseClick(Control<QPushButton>(w, IDCANCEL), Qt::LeftButton);
                           }),
                  IDCANCEL)
            << p->caption;
        // The prompts have no close box, but a close request can still reach the window and has to
        // count as Cancel, not as an accepted entry.
        EXPECT_EQ(RunModal(*dlg, p->caption, [&](QDialog* w) { w->close(); }), IDCANCEL)
            << p->caption;
        // One check covers both showings: had the first Cancel stored the 9, it would still be
        // here after the second.
        EXPECT_TRUE(dlg->m_strEntry.IsEmpty()) << p->caption;
    }
}

TEST_F(PromptTest, WhatTheFieldsTakeAsTyped) {
    struct Case {
        const Prompt* prompt;
        QString typed;
        CString stored;
    };
    const Case cases[] = {
        {&kNumber, "0123456789", "0123456789"},   // 0 and 1 too
        {&kNumber, "2a3-b 4.5", "2345"},          // digits only
        {&kNumber, "12345678901", "1234567890"},  // the eleventh is refused
        {&kAddWord, "HeLLo", "hello"},            // lower case as typed
        {&kAddWord, "a1 b-c!", "a1 b-c!"},        // digits, blanks, punctuation
        {&kEncode, "QUIZ", "quiz"},
        {&kEncode, "abcdefghijk", "abcdefghij"},  // ten characters at most
    };
    for (const Case& c : cases) {
        // A new prompt for each row, since an entry accepted in an earlier row would be shown
        // again and take up part of the ten characters.
        auto dlg = c.prompt->make();
        EXPECT_EQ(Enter(*c.prompt, *dlg, c.typed, Qt::Key_Return), IDOK);
        EXPECT_EQ(dlg->m_strEntry, c.stored) << c.prompt->caption << ": " << c.typed.toStdString();
    }
}

TEST_F(PromptTest, CharactersAreSingleBytesAndOthersAreRefusedAsTyped) {
    CEncodeWordDlg dlg;
    RunModal(dlg, kEncode.caption, [&](QDialog* w) {
        QLineEdit* edit = Control<QLineEdit>(w, IDC_WORD_TO_ENCODE);
        QTest::keyClicks(edit, "ca");
        // A Latin-1 capital becomes its lower-case letter; a character with
        // no single-byte form does not go in at all.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(0xC9)),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(0x20AC)),
                            Qt::NoModifier);
        // U+0100 lies just past the single-byte range. Cut down to its low byte it would become a
        // zero byte in the entry, so it has to be refused, not truncated.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(0x0100)),
                            Qt::NoModifier);
        EXPECT_EQ(edit->text(), QString("ca") + QChar(0xE9));
        QApplication::clipboard()->setText(QString("x") + QChar(0x3A9));
        edit->paste();
        // The paste is refused as a whole: the x could be stored by itself, yet it does not go in
        // either.
        EXPECT_EQ(edit->text(), QString("ca") + QChar(0xE9)) << "pasted text with an Omega";
        PressKey(w, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.m_strEntry, CString("ca\xE9"));
}

TEST_F(PromptTest, PastingIsNotLimitedToDigitsButIsToTenCharacters) {
    CNumberPromptDlg dlg;
    RunModal(dlg, kNumber.caption, [&](QDialog* w) {
        QLineEdit* edit = Control<QLineEdit>(w, IDC_NUMBER);
        QApplication::clipboard()->setText("12ab");
        edit->paste();
        EXPECT_EQ(edit->text(), "12ab");
        QApplication::clipboard()->setText("345678901234");
        edit->paste();
        // Unlike the paste with an Omega, one that is too long is cut. Four characters are already
        // in, so six of the twelve fit: 345678 goes in and 901234 is left out.
        EXPECT_EQ(edit->text(), "12ab345678");
        PressKey(w, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.m_strEntry, CString("12ab345678"));
}

TEST_F(PromptTest, WordFieldsNeverHoldAControlCharacter) {
    // Pasted: the first line, without control characters; typed (or put in
    // by an input method): dropped. The number field's paste is unchecked.
    struct Step {
        QString paste;   // pasted at the cursor, or
        QString insert;  // typed
        QString field;   // the field afterwards
    };
    // The steps share one field, so their order matters. The second pastes a tab, x, a control
    // character and y before its line break; xy survives and joins ab to give abxy. The last
    // starts with a line break, so its first line is empty and nothing is added.
    const Step steps[] = {
        {"ab\ncd", "", "ab"},   {"\tx\x01y\r\nz", "", "abxy"}, {"", "\x1A", "abxy"},
        {"", "Q\x7F", "abxyq"}, {"\nmore", "", "abxyq"},
    };
    for (const Prompt* p : {&kAddWord, &kEncode}) {
        auto dlg = p->make();
        RunModal(*dlg, p->caption, [&](QDialog* w) {
            QLineEdit* edit = Control<QLineEdit>(w, p->editId);
            edit->setFocus();
            for (const Step& step : steps) {
                if (!step.paste.isEmpty()) {
                    QApplication::clipboard()->setText(step.paste);
                    edit->paste();
                } else {
                    // insert() bypasses key events, so a filter that looked only at key presses
                    // would let these characters through.
                    edit->insert(step.insert);
                }
                EXPECT_EQ(edit->text(), step.field) << p->caption;
            }
            // Pasted in the middle: the text on both sides stays.
            edit->setCursorPosition(2);
            QApplication::clipboard()->setText("1\n2");
            edit->paste();
            // The first line of the paste, 1, goes in at position 2, between ab and xyq. The
            // result has six characters, so the length limit plays no part here.
            EXPECT_EQ(edit->text(), "ab1xyq");
            EXPECT_EQ(edit->cursorPosition(), 3) << "the cursor after what was kept";
            PressKey(w, Qt::Key_Return);
        });
        EXPECT_EQ(dlg->m_strEntry, CString("ab1xyq")) << p->caption;
    }
    CNumberPromptDlg number;
    RunModal(number, kNumber.caption, [&](QDialog* w) {
        QLineEdit* edit = Control<QLineEdit>(w, IDC_NUMBER);
        QApplication::clipboard()->setText("2\n8");
        edit->paste();
        EXPECT_EQ(edit->text(), "2\n8");
    });
}

TEST_F(PromptTest, AnOverlongEntryIsRefusedAndThePromptStaysOpen) {
    CAddWordDlg dlg;
    dlg.m_strEntry = "abcdefghijkl";  // 12 characters, put there by code
    QString boxText;
    QString boxCaption;
    INT_PTR result = RunModal(dlg, kAddWord.caption, [&](QDialog* w) {
        QLineEdit* edit = Control<QLineEdit>(w, IDC_WORD_TO_ADD);
        EXPECT_EQ(edit->text(), "abcdefghijkl") << "shown whole";
        QTest::keyClicks(edit, "m");
        EXPECT_EQ(edit->text(), "abcdefghijkl") << "nothing more goes in";
        // The handler has to be set before the click. The box runs its own event loop inside the
        // click below, so mouseClick does not return until something has closed the box.
        gui_test::WhenModal(gui_test::MessageBox(), [&](QDialog* box) {
            boxText = static_cast<QMessageBox*>(box)->text();
            boxCaption = box->windowTitle();
            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(Control<QPushButton>(w, IDOK), Qt::LeftButton);
        EXPECT_TRUE(w->isVisible()) << "the prompt stays open";
        EXPECT_EQ(w->focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), "abcdefghijkl");
        // Edited down to ten, it is accepted.
        edit->setFocus();
        // The refused entry is fully selected. End drops the selection first; otherwise the first
        // Backspace would delete all twelve characters instead of one.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        PressKey(w, Qt::Key_Return);
    });
    EXPECT_EQ(boxText.toStdString(), "Please enter no more than 10 characters.");
    EXPECT_FALSE(boxCaption.isEmpty());
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strEntry, CString("abcdefghij"));
}

TEST_F(PromptTest, EachShowingMakesAWindowAndDestroysIt) {
    CNumberPromptDlg dlg;
    // A QPointer turns null when its widget is destroyed, which a plain pointer could not show.
    QPointer<QDialog> first;
    RunModal(dlg, kNumber.caption, [&](QDialog* w) {
        first = w;
        EXPECT_EQ(dlg.m_hWnd, w);
    });
    EXPECT_TRUE(first.isNull()) << "destroyed when the dialog closed";
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.UpdateData(TRUE), FALSE) << "no window, no exchange";
    // The dialog object outlives its window and can be shown again, with m_hWnd set anew for the
    // second window.
    RunModal(dlg, kNumber.caption, [&](QDialog* w) { EXPECT_NE(dlg.m_hWnd, nullptr) << w; });
}

TEST_F(PromptTest, AboutBoxStartsOnOkAndClosesWithEnterOrEsc) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        CAboutDlg about;
        INT_PTR result = RunModal(about, "About Lurovan v1.0", [&](QDialog* w) {
            EXPECT_EQ(w->focusWidget(), platform::ui::GetDlgItem(w, IDOK));
            PressKey(w, key);
        });
        // Esc gives IDCANCEL even though the box has no Cancel button, so a caller cannot take
        // IDOK for granted.
        EXPECT_EQ(result, key == Qt::Key_Return ? IDOK : IDCANCEL);
    }
}

}  // namespace
