#include "tests/support/WaitUntil.h"

#include <QTest>

namespace testing_support {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace testing_support
