#pragma once

#include <functional>

namespace testing_support {

// Processes Qt events until `done` is true or `timeoutMs` passes; returns done.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace testing_support
