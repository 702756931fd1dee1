#include "tests/gui/GuiTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>

#include "platform/ui/EditText.h"
#include "platform/ui/ResourceModule.h"
#include "res/Resource.h"
#include "res/Resources.h"

using platform::ui::AfxSetResourceHandle;
using platform::ui::CDialog;
using platform::ui::IDCANCEL;
using platform::ui::INT_PTR;

using res::IDC_STATUS_OUTPUT;

namespace gui_test {

void EnsureApplication() {
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "gui_tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: a test that ends the process with exit() must not
        // run the application's destructor from inside its own event loop.
        new QApplication(argc, argv);
    }
    AfxSetResourceHandle(res::Module());
}

Match DialogTitled(const QString& caption) {
    return [caption](QWidget* w) {
        return qobject_cast<QMessageBox*>(w) == nullptr && w->windowTitle() == caption;
    };
}

Match MessageBox() {
    return [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
}

namespace {

// Closes every modal window that is up, innermost first.
void CloseModals() {
    for (int i = 0; i < 8; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog == nullptr) return;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            box->done(QMessageBox::Ok);
        } else {
            dialog->reject();
        }
        QApplication::processEvents();
    }
}

}  // namespace

namespace {
// Handlers armed and not yet run.
std::set<QTimer*>& Pending() {
    static std::set<QTimer*> pending;
    return pending;
}
}  // namespace

void WhenModal(Match match, std::function<void(QDialog*)> action, int timeoutMs) {
    auto* timer = new QTimer;
    Pending().insert(timer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog != nullptr && dialog->isVisible() && match(dialog)) {
            Pending().erase(timer);
            timer->stop();
            timer->deleteLater();
            // A person types into the window in front; focus moves (and a
            // focused button stands in as the default) only there.
            Activate(dialog);
            action(dialog);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            Pending().erase(timer);
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected window did not come up; the modal window up is '"
                          << (modal ? modal->windowTitle().toStdString() : "none") << "'";
            CloseModals();
        }
    });
    timer->start();
}

INT_PTR RunModal(CDialog& dialog, const QString& caption, std::function<void(QDialog*)> script) {
    WhenModal(DialogTitled(caption), [&dialog, script](QDialog* window) {
        QPointer<QDialog> alive = window;
        script(window);
        if (alive && alive->isVisible()) dialog.EndDialog(IDCANCEL);
    });
    return dialog.DoModal();
}

void Activate(QWidget* window) {
    window->activateWindow();
    // A dialog counts as active while its owner is (QWindow::isActive), so
    // wait for the application's own idea of the active window.
    EXPECT_TRUE(WaitUntil([window] { return QApplication::activeWindow() == window; }, 2000))
        << window->windowTitle().toStdString() << " did not become active";
}

std::string StatusBytes(QWidget* mainWindow) {
    auto* output = Control<QPlainTextEdit>(mainWindow, IDC_STATUS_OUTPUT);
    if (output == nullptr) return "<no status output>";
    return platform::ui::BytesFromText(output->toPlainText(), true);
}

void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

void WindowTest::SetUp() {
    WorkDirTest::SetUp();
    EnsureApplication();
}

void WindowTest::TearDown() {
    // A handler still armed waited for a window that never came.
    for (QTimer* timer : Pending()) {
        ADD_FAILURE() << "a window the test waited for never came up";
        delete timer;
    }
    Pending().clear();
    // No window of a test outlives it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible()) << "left open: " << w->windowTitle().toStdString();
    }
    WorkDirTest::TearDown();
}

}  // namespace gui_test
