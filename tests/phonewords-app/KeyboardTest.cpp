// The window from the keyboard and through accessibility: every control has
// a name a screen reader speaks, mnemonics reach the tabs and the fields,
// and Tab moves through a tab's controls in reading order.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "phonewords-app/HelpDialog.h"
#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/RankTab.h"
#include "phonewords-app/ReadTab.h"
#include "phonewords-app/SpellResultDelegate.h"
#include "phonewords-app/SpellResultsModel.h"
#include "phonewords-app/SpellTab.h"
#include "phonewords-app/StatusLine.h"
#include "tests/phonewords-app/WindowFixture.h"

namespace {

using phonewords_app_test::WaitUntil;
using phonewords_app_test::WhenModal;

class KeyboardTest : public phonewords_app_test::WindowTest {};

TEST_F(KeyboardTest, EveryControlHasAnAccessibleName) {
    QTabWidget* tabs = window().tabs();
    // Each tab is made current in turn because the controls of a page that is not showing are not
    // visible, and the loop below skips those.
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QApplication::processEvents();
        for (QWidget* widget : window().findChildren<QWidget*>()) {
            // Controls are what Tab reaches; a label selectable by mouse is none.
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
            // The parts of composite controls (a spin box's line edit, a
            // view's viewport) are named through their control.
            if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
                qobject_cast<QComboBox*>(widget->parentWidget())) {
                continue;
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr) << widget->metaObject()->className();
            // The name is asked of the accessible interface, not of the widget's own property, so
            // a name that Qt derives, such as a button's text or a label's buddy, counts too.
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << "tab " << t << ": " << widget->metaObject()->className() << " '"
                << widget->objectName().toStdString() << "' has no accessible name";
        }
    }
}

// Alt+N is used in both tabs and has to land in the field of the one showing: the phoneword in the
// Read tab, the number in the Spell tab. So each tab is opened and waited for before its field's
// key is pressed.
TEST_F(KeyboardTest, MnemonicsReachTheTabsAndFields) {
    QTabWidget* tabs = window().tabs();
    QTest::keyClick(&window(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return tabs->currentWidget() == window().readTab(); }));
    QTest::keyClick(&window(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil(
        [&] { return QApplication::focusWidget() == window().readTab()->phonewordField(); }));
    QTest::keyClick(&window(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return tabs->currentWidget() == window().spellTab(); }));
    // The focus goes to the region first so that the Alt+N below has to move it; otherwise it
    // might already be in the number field.
    QTest::keyClick(&window(), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil(
        [&] { return QApplication::focusWidget() == window().findChild<QComboBox*>("region"); }));
    QTest::keyClick(&window(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil(
        [&] { return QApplication::focusWidget() == window().spellTab()->numberField(); }));
}

TEST_F(KeyboardTest, TabFollowsTheReadingOrder) {
    // Controls are looked up by object name from the window, since the region box belongs to the
    // order of each tab listed here.
    auto named = [this](const char* name) { return window().findChild<QWidget*>(name); };
    struct Case {
        QWidget* tab;
        std::vector<const char*> order;  // from the tab's first control on
    } cases[] = {
        {window().spellTab(), {"number", "results", "addWord", "region"}},
        {window().readTab(), {"phoneword", "dial", "otherWords", "region"}},
        {window().rankTab(),
         {"openList", "pasteList", "exportCsv", "filter", "fullOnly", "rankTable", "region"}},
    };
    for (const Case& c : cases) {
        window().tabs()->setCurrentWidget(c.tab);
        QWidget* first = named(c.order.front());
        ASSERT_NE(first, nullptr) << c.order.front();
        // The walk starts from a known control, whatever had the focus after the tab change.
        first->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == first; }));
        for (std::size_t i = 1; i < c.order.size(); ++i) {
            QWidget* next = named(c.order[i]);
            // A disabled control (Export with no table yet) is passed over.
            if (next != nullptr && !next->isEnabled()) continue;
            // The key goes to whatever has the focus now, not to the previous name in the list.
            // With exportCsv disabled, one Tab has to lead from pasteList straight to filter.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == next; }))
                << "after " << c.order[i - 1] << " Tab reached '"
                << QApplication::focusWidget()->objectName().toStdString() << "', not "
                << c.order[i];
        }
    }
}

// Opening a tab by its key must not leave the focus on the tab bar or in the tab just left. The
// cases end on the Spell tab, reached from another one, so its key has a real change to make.
TEST_F(KeyboardTest, AltKeysMoveTheFocusIntoTheTabTheyOpen) {
    struct Case {
        Qt::Key key;
        QWidget* tab;
        QWidget* focus;  // null: any control of the tab
    } cases[] = {
        {Qt::Key_E, window().readTab(), window().readTab()->phonewordField()},
        {Qt::Key_K, window().rankTab(), nullptr},
        {Qt::Key_S, window().spellTab(), window().spellTab()->numberField()},
    };
    for (const Case& c : cases) {
        QTest::keyClick(&window(), c.key, Qt::AltModifier);
        ASSERT_TRUE(WaitUntil([&] { return window().tabs()->currentWidget() == c.tab; }));
        // The focus is read once, without a wait of its own, so it has to be in place as soon as
        // the tab is seen to be current.
        QWidget* focus = QApplication::focusWidget();
        if (c.focus != nullptr) {
            EXPECT_EQ(focus, c.focus) << "Alt+" << QKeySequence(c.key).toString().toStdString();
        } else {
            EXPECT_TRUE(c.tab->isAncestorOf(focus))
                << "Alt+" << QKeySequence(c.key).toString().toStdString() << " left the focus on "
                << (focus ? focus->metaObject()->className() : "nothing");
        }
    }
}

TEST_F(KeyboardTest, ListsSelectOnTheFirstDownAndOpenTheirMenuOnShiftF10) {
    window().tabs()->setCurrentWidget(window().readTab());
    QLineEdit* field = window().readTab()->phonewordField();
    // The spy is connected before the typing so that a reading shown early is not missed.
    QSignalSpy shown(window().readTab(), &phonewords::app::ReadTab::readShown);
    QTest::keyClicks(field, "1-800-FLOWERS");
    // Both conditions are needed: the signal says that a reading was shown, and the rows give the
    // Down keys below something to select.
    ASSERT_TRUE(WaitUntil(
        [&] { return !shown.isEmpty() && !window().readTab()->otherWords()->rows().isEmpty(); }));
    QListView* others = window().readTab()->otherWordsView();
    QTest::keyClick(field, Qt::Key_Tab);  // to the digits to dial
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == others; }));
    QTest::keyClick(others, Qt::Key_Down);
    // A list view can have the focus with no current item, and then the first Down must land on
    // row 0 and not pass over it.
    EXPECT_EQ(others->currentIndex().row(), 0) << "the first Down selects the first item";
    EXPECT_TRUE(others->selectionModel()->isSelected(others->currentIndex()));
    // The second Down moves on by one, which shows that the first was not merely ignored.
    QTest::keyClick(others, Qt::Key_Down);
    EXPECT_EQ(others->currentIndex().row(), 1);

    // Shift+F10 opens the menu of the current item, in both tabs' lists.
    for (QListView* list : {others, window().spellTab()->resultsView()}) {
        if (list == window().spellTab()->resultsView()) {
            window().tabs()->setCurrentWidget(window().spellTab());
            // Setting the number is enough to bring up results, with no call to search here. The
            // spy stands before it for the same reason as above.
            QSignalSpy results(window().spellTab(), &phonewords::app::SpellTab::resultsShown);
            window().spellTab()->numberField()->setText("1-800-356-9377");
            ASSERT_TRUE(WaitUntil([&] { return !results.isEmpty(); }));
            list->setFocus();
        }
        QStringList items;
        // Queued before the key is pressed, because a menu that runs its own event loop would hold
        // up the key click below until it is closed. A failed assertion in here leaves only the
        // lambda; items then stays empty and the wait after the key click reports it.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // The texts are copied out while the menu is open, so nothing below depends on the
            // menu still existing.
            for (QAction* action : menu->actions()) items << action->text();
            menu->close();
        });
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_TRUE(WaitUntil([&] { return !items.isEmpty(); })) << "no menu on Shift+F10";
        // The ampersand is the mnemonic mark, which an action's text keeps.
        EXPECT_TRUE(items.contains("&Copy phoneword")) << items.join(", ").toStdString();
    }
}

// The delegate is painted straight into images, without a view, so the two pictures compared
// differ in nothing but the focus state.
TEST_F(KeyboardTest, TheCurrentItemOfAFocusedListCarriesAFocusMark) {
    phonewords::app::SpellResultsModel model;
    phonewords::app::SpellRow row;
    row.text = "1-800-FLOWERS";
    row.keptDigits = 4;
    model.setRows({row});
    phonewords::app::SpellResultDelegate delegate;
    auto draw = [&](QStyle::State state) {
        QImage image(400, 80, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; without the fill two drawings could differ by
        // chance and the comparison would prove nothing.
        image.fill(Qt::white);
        QPainter painter(&image);
        // No view fills in the option here, so the rectangle, palette, font and state are set by
        // hand.
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        option.state = QStyle::State_Enabled | state;
        delegate.paint(&painter, option, model.index(0));
        return image;
    };
    for (QStyle::State selected :
         {QStyle::State(QStyle::State_None), QStyle::State(QStyle::State_Selected)}) {
        // Tried with and without the selection, since a mark that shows on a plain row could be
        // lost against the selection's colours.
        EXPECT_NE(draw(selected | QStyle::State_HasFocus), draw(selected))
            << (selected ? "selected" : "not selected");
    }
}

TEST_F(KeyboardTest, TheRegionAndTheClearButtonsHaveTheirNames) {
    auto* region = window().findChild<QComboBox*>("region");
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(region);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name), "Region");
    // The value is compared with the box's current text, before and after the change to GB, so the
    // test does not depend on the region it starts with. The same interface is asked both times
    // and has to follow the change.
    EXPECT_EQ(box->text(QAccessible::Value), region->currentText());
    region->setCurrentIndex(region->findData("GB"));
    EXPECT_EQ(box->text(QAccessible::Value), region->currentText());
    // Asserted, not expected, because the next line dereferences the first child.
    ASSERT_EQ(box->childCount(), 1) << "the list of regions";
    EXPECT_EQ(box->child(0)->object(), region->view());

    struct Case {
        QLineEdit* field;
        const char* name;
    } cases[] = {
        {window().spellTab()->numberField(), "Clear the phone number"},
        {window().readTab()->phonewordField(), "Clear the phoneword"},
    };
    for (const Case& c : cases) {
        // The clear button that Qt puts into a line edit is a QToolButton child without a public
        // accessor, so it is found by its type.
        QList<QToolButton*> buttons = c.field->findChildren<QToolButton*>();
        // With no button at all the loop below would pass without checking anything.
        ASSERT_FALSE(buttons.isEmpty()) << c.name;
        for (QToolButton* button : buttons) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        }
    }
}

// That the message reaches the bus as an event is for the AT-SPI test: no
// screen reader listens offscreen.
TEST_F(KeyboardTest, StatusMessagesAreANotificationNamedByTheMessage) {
    auto* status = window().findChild<phonewords::app::StatusLine*>("status");
    ASSERT_NE(status, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(status);
    EXPECT_EQ(accessible->role(), QAccessible::Notification);
    // The interface was fetched before the message is set, so its name has to be read from the
    // current text and not kept from the start.
    window().showStatus("Something happened");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Something happened");
    EXPECT_EQ(window().status(), "Something happened");
    EXPECT_TRUE(status->isVisible());
}

TEST_F(KeyboardTest, F1OpensTheHelpPage) {
    QString text;
    // Set up before F1 is pressed, since a modal dialog can hold up the key click until it is
    // closed. Escape goes to whatever dialog appears, so a wrong one is closed too; text then
    // stays empty and the wait below fails.
    WhenModal([&](QDialog* dialog) {
        if (auto* help = qobject_cast<phonewords::app::HelpDialog*>(dialog)) text = help->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(&window(), Qt::Key_F1);
    ASSERT_TRUE(WaitUntil([&] { return !text.isEmpty(); })) << "no help page on F1";
    for (const char* part : {"Spell", "Read", "Rank a list", "How the results are ranked"})
        EXPECT_TRUE(text.contains(part)) << part;
    // Escape alone has to close the page and leave no modal window behind.
    EXPECT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
}

}  // namespace
