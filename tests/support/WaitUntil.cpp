/*
 * Hands the wait to Qt Test, whose qWaitFor keeps events running.
 */
#include "tests/support/WaitUntil.h"

#include <QTest>

namespace support_test {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace support_test
