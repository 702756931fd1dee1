// The window on a Wayland compositor: it runs natively there (the wayland
// platform, a surface of its own), takes a decode from the keyboard through
// the platform's key input, and closes with Esc.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include "app/KeypadDlg.h"
#include "res/Resource.h"
#include "tests/gui/GuiTest.h"

using platform::ui::IDCANCEL;

using app::CKeypadDlg;

namespace {

using support_test::WriteFile;

// Runs `action` once a shown modal window titled `title` has been exposed by
// the compositor; fails and closes whatever is up after 30 s (a generous
// while on a loaded machine: the wait ends as soon as it is up).
void WhenExposed(const QString& title, std::function<void(QWindow*)> action) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        QWindow* window = modal ? modal->windowHandle() : nullptr;
        const bool up = window && modal->windowTitle() == title && window->isExposed();
        if (!up && clock->elapsed() < 30000) return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (up) {
            action(window);
        } else {
            ADD_FAILURE() << title.toStdString() << " was not exposed";
            if (modal) modal->close();
        }
    });
    timer->start();
}

// A key pressed and released on `window` through the platform's key input,
// as the compositor's key events come in.
void Key(QWindow* window, Qt::Key key) { QTest::keyClick(window, key); }

class WaylandWindowTest : public gui_test::WindowTest {};

TEST_F(WaylandWindowTest, DecodesFromTheKeyboardAndClosesWithEscape) {
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    WriteFile("dict3.dat", "bat\ncat");
    CKeypadDlg dlg;
    std::string shown;
    bool native = false;
    WhenExposed("Lurovan v1.0", [&](QWindow* main) {
        native = main->handle() != nullptr && main->winId() != 0;
        WhenExposed("Enter Number To Decode :", [](QWindow* prompt) {
            // The prompt starts on its OK button; Shift+Tab goes back to the field.
            QTest::keyClick(prompt, Qt::Key_Backtab, Qt::ShiftModifier);
            for (Qt::Key digit : {Qt::Key_2, Qt::Key_2, Qt::Key_8}) Key(prompt, digit);
            Key(prompt, Qt::Key_Return);
        });
        // Enter presses the decode button, which has the focus.
        Key(main, Qt::Key_Return);
        QWidget* widget = QWidget::find(main->winId());
        shown = widget ? gui_test::StatusBytes(widget) : "<no main window>";
        Key(main, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(native);
    EXPECT_EQ(shown, "Matche(s) for 228...\r\n" + std::string(51, '-') + "\r\nbat\r\ncat\r\n");
}

}  // namespace
