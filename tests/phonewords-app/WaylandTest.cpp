// Lurovan Phonewords on a Wayland compositor: it runs natively there (the
// wayland platform, a surface of its own), takes a number and a phoneword
// from the keyboard through the platform's key input, and shows their
// results.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/ReadTab.h"
#include "phonewords-app/SpellResultsModel.h"
#include "phonewords-app/SpellTab.h"
#include "tests/phonewords-app/DictionaryFolder.h"

namespace {

using phonewords_app_test::WaitUntil;

class WaylandTest : public phonewords_app_test::DictionaryFolderTest {};

// Keys pressed and released on `window` through the platform's key input,
// as the compositor's key events come in.
void Type(QWindow* window, const QString& text) {
    for (QChar c : text) QTest::keyClick(window, c.toLatin1());
}

TEST_F(WaylandTest, SpellsAndReadsFromTheKeyboard) {
    static int argc = 1;
    static char name[] = "phonewords_wayland_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed, as in the other window tests: the platform plugin's
    // teardown is not this test's to check.
    new QApplication(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    QSettings settings(QString::fromStdString(dir() + "/settings.ini"), QSettings::IniFormat);
    phonewords::app::PhonewordsWindow window(settings);
    window.show();
    ASSERT_TRUE(WaitUntil(
        [&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 10000))
        << "the window was not exposed";
    QWindow* surface = window.windowHandle();
    EXPECT_NE(surface->winId(), 0u);

    Type(surface, "1-800-356-9377");
    const auto& rows = window.spellTab()->model()->rows();
    ASSERT_TRUE(WaitUntil([&] { return !rows.isEmpty() && rows.front().text == "1-800-FLOWERS"; }))
        << "no 1-800-FLOWERS after typing its number";

    // The headless compositor never activates a window, and shortcuts such as
    // the tabs' mnemonics need an active one: the tab is chosen directly.
    window.tabs()->setCurrentWidget(window.readTab());
    window.readTab()->phonewordField()->setFocus();
    Type(surface, "1-800-GOT-JUNK");
    EXPECT_TRUE(WaitUntil([&] { return window.readTab()->dial() == "1-800-468-5865"; }))
        << window.readTab()->dial().toStdString();
    window.close();
}

}  // namespace
