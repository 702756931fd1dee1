#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Faults the file layer shows tests: opens that fail the way a refusing
// system makes them fail, writes that fail as on a full disk. Setting one
// sets the file layer's hook; each test that sets one clears it with
// ClearFaults, which unsets the hook.
namespace support_test::fault {

// Called for every open with the resolved path; returning true makes the
// open fail.
void SetOpenFault(std::function<bool(const std::string& path, bool writing)> fault);

// Writes to `path` succeed for `bytes` more bytes, then fail as on a full
// disk (the write that crosses the limit is cut short).
void SetWriteBudget(const std::string& path, std::size_t bytes);

// A blocking flock fails with `error` (an errno) instead of waiting.
void SetLockWaitError(int error);

void ClearFaults();

}  // namespace support_test::fault
