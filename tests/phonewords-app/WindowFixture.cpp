/*
 * Gives window tests a live window on settings of their own and a way to answer modal dialogs,
 * which block the call that opens them. SetUp makes the application once per process, then the
 * settings, then the window through Reopen, which a test can call again to start anew on the same
 * settings. TearDown fails the test if a top-level widget is still visible.
 */
#include "tests/phonewords-app/WindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/SpellResultsModel.h"
#include "phonewords-app/SpellTab.h"

namespace phonewords_app_test {

void WhenModal(std::function<void(QDialog*)> action, int timeoutMs) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            // Stopped before the action runs: an action that spins the event loop would otherwise
            // be called again for the same dialog.
            timer->stop();
            timer->deleteLater();
            action(dialog);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected dialog did not come up";
        }
    });
    timer->start();
}

void WindowTest::SetUp() {
    DictionaryFolderTest::SetUp();
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "phonewords_window_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // never destroyed, as in the other window tests
    }
    settings_ = std::make_unique<QSettings>(QString::fromStdString(dir() + "/settings.ini"),
                                            QSettings::IniFormat);
    Reopen();
}

void WindowTest::Reopen() {
    // The old window goes first; assigning alone would build the new one while the old still stood
    // on the same settings.
    window_.reset();
    window_ = std::make_unique<phonewords::app::PhonewordsWindow>(*settings_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(WaitUntil([this] { return QApplication::activeWindow() == window_.get(); }))
        << "the window did not become active";
}

phonewords::app::SpellTab& WindowTest::spell() { return *window_->spellTab(); }

QString WindowTest::First() {
    const auto& rows = spell().model()->rows();
    return rows.isEmpty() ? QString("<none>") : rows.front().text;
}

void WindowTest::TearDown() {
    // The window goes before the check, so only leftovers count, and before the settings it was
    // built on.
    window_.reset();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible()) << "left open: " << w->windowTitle().toStdString();
    }
    settings_.reset();
    DictionaryFolderTest::TearDown();
}

}  // namespace phonewords_app_test
