// The window from the keyboard and through accessibility: every control has
// a name a screen reader speaks, mnemonics reach the tabs and the fields,
// and Tab moves through a tab's controls in reading order.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/RankTab.h"
#include "phonewords-app/ReadTab.h"
#include "phonewords-app/SpellTab.h"
#include "tests/phonewords-app/WindowFixture.h"

namespace {

using phonewords_test::WaitUntil;

class KeyboardTest : public phonewords_test::WindowTest {};

TEST_F(KeyboardTest, EveryControlHasAnAccessibleName) {
    QTabWidget* tabs = window().tabs();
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
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << "tab " << t << ": " << widget->metaObject()->className() << " '"
                << widget->objectName().toStdString() << "' has no accessible name";
        }
    }
}

TEST_F(KeyboardTest, MnemonicsReachTheTabsAndFields) {
    QTabWidget* tabs = window().tabs();
    QTest::keyClick(&window(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return tabs->currentWidget() == window().readTab(); }));
    QTest::keyClick(&window(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil(
        [&] { return QApplication::focusWidget() == window().readTab()->phonewordField(); }));
    QTest::keyClick(&window(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return tabs->currentWidget() == window().spellTab(); }));
    QTest::keyClick(&window(), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil(
        [&] { return QApplication::focusWidget() == window().findChild<QComboBox*>("region"); }));
    QTest::keyClick(&window(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil(
        [&] { return QApplication::focusWidget() == window().spellTab()->numberField(); }));
}

TEST_F(KeyboardTest, TabFollowsTheReadingOrder) {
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
        first->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == first; }));
        for (std::size_t i = 1; i < c.order.size(); ++i) {
            QWidget* next = named(c.order[i]);
            // A disabled control (Export with no table yet) is passed over.
            if (next != nullptr && !next->isEnabled()) continue;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == next; }))
                << "after " << c.order[i - 1] << " Tab reached '"
                << QApplication::focusWidget()->objectName().toStdString() << "', not "
                << c.order[i];
        }
    }
}

}  // namespace
