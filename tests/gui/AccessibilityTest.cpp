// What a screen reader finds in each window, read through the toolkit's
// accessibility interfaces: every control has a name, the status output is
// named by its label and reports the text it shows, and the prompts' fields
// are named after their prompts.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "app/KeypadDlg.h"
#include "dialogs/AboutDlg.h"
#include "platform/ui/DialogWindow.h"
#include "res/Resource.h"
#include "tests/gui/GuiTest.h"

using res::IDC_ABOUT;
using res::IDC_ADD_WORD;
using res::IDC_DECODE;
using res::IDC_ENCODE;
using res::IDC_NUMBER;
using res::IDC_STATUS_OUTPUT;

using app::CKeypadDlg;

namespace {

using gui_test::DialogTitled;
using gui_test::RunModal;
using gui_test::WhenModal;
using support_test::WriteFile;

// The toolkit owns and caches the interface, so callers must not delete it.
QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// "role name", the role as the toolkit numbers it.
std::string Role(QAccessible::Role role, const QString& name) {
    // The number is in hexadecimal, as in the toolkit's own list of roles: a button named OK gives
    // "2b OK".
    return (QString::number(role, 16) + " " + name).toStdString();
}

// "role name" for each control the window's template made, in template
// order, with "(no name)" for a control a screen reader could not name.
std::vector<std::string> Controls(QWidget* window) {
    // Only direct children are looked at, in the order they were added to the window, so the
    // expected lists below depend on order as well as content.
    std::vector<std::string> found;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A widget without the control id property did not come from the template, such as one the
        // toolkit adds for itself, and is passed over.
        if (widget == nullptr || !widget->property(platform::ui::kControlIdProperty).isValid())
            continue;
        QAccessibleInterface* a = Accessible(widget);
        const QString name = a->text(QAccessible::Name);
        // An unnamed control stays in the list under a visible placeholder, so a missing name
        // shows up as a mismatch and not as a shorter list.
        found.push_back(Role(a->role(), name.isEmpty() ? "(no name)" : name));
    }
    return found;
}

// The names of the texts and buttons under `a`, depth first.
void CollectNames(QAccessibleInterface* a, QStringList* names) {
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* child = a->child(i);
        if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Button)
            *names << child->text(QAccessible::Name);
        // The search goes below matching children too, since a text or button may sit at any depth
        // inside containers.
        CollectNames(child, names);
    }
}

// A click that opens a modal prompt returns only once the prompt has closed. The handler that
// answers the prompt must therefore be set with WhenModal before this is called.
void Click(QWidget* window, int id) {
    QTest::mouseClick(gui_test::Control<QPushButton>(window, id), Qt::LeftButton);
}

class AccessibilityTest : public gui_test::WindowTest {};

TEST_F(AccessibilityTest, MainWindowControlsAndTheStatusOutput) {
    // Both words have the digits 228: b, a and c are on key 2 and t is on key 8. Decoding 228 must
    // therefore list the two of them, in file order.
    WriteFile("dict3.dat", "bat\ncat");
    CKeypadDlg dlg;
    RunModal(dlg, "Lurovan v1.0", [&](QDialog* main) {
        EXPECT_EQ(Accessible(main)->text(QAccessible::Name), "Lurovan v1.0");
        // The output and its label share one name and differ only in role: the edit field takes
        // its name from the label, which follows it in the template.
        EXPECT_EQ(Controls(main), (std::vector<std::string>{
                                      Role(QAccessible::Button, "Enter Number To Decode"),
                                      Role(QAccessible::Button, "Add Word To Dictionary"),
                                      Role(QAccessible::Button, "Exit Lurovan"),
                                      Role(QAccessible::Button, "About Lurovan"),
                                      Role(QAccessible::EditableText, "Current Status Output"),
                                      Role(QAccessible::StaticText, "Current Status Output"),
                                      Role(QAccessible::Button, "Enter Word To Encode"),
                                  }));

        QWidget* output = platform::ui::GetDlgItem(main, IDC_STATUS_OUTPUT);
        QAccessibleInterface* a = Accessible(output);
        EXPECT_TRUE(a->state().readOnly);
        EXPECT_TRUE(a->state().multiLine);
        // The label's relation to the output, as a screen reader follows it.
        const auto labels = a->relations(QAccessible::Label);
        // This has to stop the test on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Current Status Output");
        // Comparing the objects proves that the relation leads to the label control itself, whose
        // id is -1, and not just to something with the same text.
        EXPECT_EQ(labels.front().first->object(), platform::ui::GetDlgItem(main, -1));

        // The output's contents, as its text interface gives them.
        WhenModal(DialogTitled("Enter Number To Decode :"), [](QDialog* prompt) {
            EXPECT_EQ(Controls(prompt),
                      (std::vector<std::string>{
                          Role(QAccessible::Button, "Decode It!"),
                          Role(QAccessible::Button, "Cancel"),
                          Role(QAccessible::EditableText, "Enter Number To Decode"),
                      }));
            auto* edit = platform::ui::GetDlgItem(prompt, IDC_NUMBER);
            // The number goes in through the accessibility interface instead of key presses, so
            // this also shows that assistive tools can fill in the field.
            Accessible(edit)->editableTextInterface()->insertText(0, "228");
            // Accepting closes the prompt and lets the decode command run before Click returns, so
            // the output is complete when it is read below.
            prompt->accept();
        });
        Click(main, IDC_DECODE);
        QAccessibleTextInterface* text = a->textInterface();
        ASSERT_NE(text, nullptr);
        // The whole text is asked for, from 0 to the character count, so the heading, the rule of
        // 51 dashes and both matches must be there with nothing after them.
        EXPECT_EQ(text->text(0, text->characterCount()),
                  "Matche(s) for 228...\n" + QString(51, '-') + "\nbat\ncat\n");
    });
}

TEST_F(AccessibilityTest, PromptFieldsAreNamedAfterTheirPrompts) {
    CKeypadDlg dlg;
    RunModal(dlg, "Lurovan v1.0", [&](QDialog* main) {
        struct Case {
            int button;
            QString caption;
            std::vector<std::string> controls;
        };
        // The add prompt lists Cancel first and its action button last, unlike the encode prompt,
        // because the order is that of each template.
        const Case cases[] = {
            {IDC_ENCODE,
             "Enter Word To Encode :",
             {Role(QAccessible::Button, "Encode It!"), Role(QAccessible::Button, "Cancel"),
              Role(QAccessible::EditableText, "Enter Word To Encode")}},
            {IDC_ADD_WORD,
             "Enter Word To Add :",
             {Role(QAccessible::Button, "Cancel"),
              Role(QAccessible::EditableText, "Enter Word To Add"),
              Role(QAccessible::Button, "Add Word!")}},
        };
        for (const Case& c : cases) {
            // These are filled while the prompt is up and compared after it has closed. If the
            // handler never ran, they would stay empty and the comparisons would fail.
            std::vector<std::string> shown;
            QString title;
            WhenModal(DialogTitled(c.caption), [&](QDialog* prompt) {
                shown = Controls(prompt);
                title = Accessible(prompt)->text(QAccessible::Name);
                // Rejecting cancels the command before it gets a word, so this test needs no
                // dictionary files.
                prompt->reject();
            });
            Click(main, c.button);
            EXPECT_EQ(title, c.caption);
            EXPECT_EQ(shown, c.controls) << c.caption.toStdString();
        }
    });
}

TEST_F(AccessibilityTest, AboutBoxAndMessageBox) {
    CKeypadDlg dlg;
    RunModal(dlg, "Lurovan v1.0", [&](QDialog* main) {
        std::vector<std::string> about;
        WhenModal(DialogTitled("About Lurovan v1.0"), [&](QDialog* box) {
            about = Controls(box);
            box->reject();
        });
        Click(main, IDC_ABOUT);
        const QString tildes(23, '~');
        // The two rows of 23 tildes are separate static texts, so each has its own entry, named by
        // its own characters.
        EXPECT_EQ(about, (std::vector<std::string>{
                             Role(QAccessible::Graphic, "Lurovan"),
                             Role(QAccessible::StaticText, "Lurovan Version 1.0"),
                             Role(QAccessible::Button, "OK"),
                             Role(QAccessible::StaticText, tildes),
                             Role(QAccessible::StaticText, tildes),
                         }));

        // A message box speaks its caption, its text and its button.
        QString title;
        QStringList names;
        WhenModal(gui_test::MessageBox(), [&](QDialog* box) {
            title = Accessible(box)->text(QAccessible::Name);
            // Controls would not do here: a message box is built by the toolkit, not from a
            // template, so its texts and buttons are gathered by role from the whole tree.
            CollectNames(Accessible(box), &names);
            box->reject();
        });
        // The call blocks until the handler above rejects the box, so the handler has to be set
        // first and the results can be checked right after.
        dlg.MessageBox("Missing Dictionary Files", "Lurovan v1.0");
        EXPECT_EQ(title, "Lurovan v1.0");
        // Only the presence of the name is checked, because the toolkit may put other texts of its
        // own in the box.
        EXPECT_TRUE(names.contains("Missing Dictionary Files")) << names.join('|').toStdString();
        EXPECT_TRUE(names.contains("OK")) << names.join('|').toStdString();
    });
}

}  // namespace
