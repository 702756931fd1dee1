#include "tests/support/WaitUntil.h"

#include <QElapsedTimer>
#include <QTest>

namespace testing_support {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QTest::qWait(5);
    }
    return true;
}

}  // namespace testing_support
