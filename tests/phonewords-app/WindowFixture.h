#pragma once

// The window on a folder of the shipped dictionaries, with a settings file
// of the test's own, shown and active under Qt's offscreen platform.

#include <QSettings>
#include <functional>
#include <memory>

#include "tests/phonewords-app/DictionaryFolder.h"

class QDialog;

namespace phonewords::app {
class PhonewordsWindow;
class SpellTab;
}  // namespace phonewords::app

namespace phonewords_app_test {

// Runs `action` on the first modal dialog that comes up, from a timer, so
// that a test can arm it before the call that opens the dialog; fails the
// test and rejects whatever is up when none comes within `timeoutMs`.
void WhenModal(std::function<void(QDialog*)> action, int timeoutMs = 5000);

class WindowTest : public DictionaryFolderTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new window on the same settings, as the next start would make.
    void Reopen();
    phonewords::app::PhonewordsWindow& window() { return *window_; }
    phonewords::app::SpellTab& spell();
    // The Spell tab's first result, or "<none>".
    QString First();
    QSettings& settings() { return *settings_; }

  private:
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<phonewords::app::PhonewordsWindow> window_;
};

}  // namespace phonewords_app_test
