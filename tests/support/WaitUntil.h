#pragma once

#include <functional>

namespace support_test {

// Processes Qt events until `done` is true or `timeoutMs` passes; returns done.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace support_test
