#pragma once

// Driving the real windows under Qt's offscreen platform. A modal window
// blocks the caller until it closes, so a test arms what it will do in the
// window *before* the call that opens it; a watchdog closes a window that
// never shows or never closes, so a broken test fails instead of hanging.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

#include "platform/ui/CDialog.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WorkDir.h"

namespace gui_test {

// Creates the application (once per process) and makes the program's
// resources the resource module.
void EnsureApplication();

using Match = std::function<bool(QWidget*)>;
Match DialogTitled(const QString& caption);  // a dialog of ours
Match MessageBox();                          // a message box

// Runs `action` on the first modal window that `match` accepts once it is
// up. Fails the test and closes whatever modal window is up if none comes
// within `timeoutMs`.
void WhenModal(Match match, std::function<void(QDialog*)> action, int timeoutMs = 5000);

// Shows `dialog` modally, runs `script` in it once it is up, and ends it
// with IDCANCEL if the script left it open. Returns DoModal's result.
platform::ui::INT_PTR RunModal(platform::ui::CDialog& dialog, const QString& caption,
                               std::function<void(QDialog*)> script);

// Processes events until `done` is true or `timeoutMs` passes; returns done.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    return support_test::WaitUntil(done, timeoutMs);
}

// Makes `window` the active window, as a person's click would.
void Activate(QWidget* window);

// The control with template ID `id`, as T (null when absent or not a T).
template <typename T>
T* Control(QWidget* window, int id);

// The text of the main window's status output, as the program's bytes.
std::string StatusBytes(QWidget* mainWindow);

// Presses the key on the window's focused control, as typing does.
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A temporary working directory and the application, for window tests.
class WindowTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace gui_test

#include "tests/gui/GuiTest.inl"
