#pragma once

// A working folder holding copies of the shipped dictionaries, for one test.

#include <QString>
#include <functional>
#include <ostream>

#include "tests/support/WaitUntil.h"
#include "tests/support/WorkDir.h"

// QString in test messages as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace phonewords_app_test {

// Processes events until `done` is true or `timeoutMs` passes; returns done.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    return support_test::WaitUntil(done, timeoutMs);
}

class DictionaryFolderTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override;
};

}  // namespace phonewords_app_test
