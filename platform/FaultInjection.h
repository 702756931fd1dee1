#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Hooks through which tests make the file layer fail the way a refusing
// system or a full disk does. None is set in the program; each test that
// sets one clears it with ClearFaults.
namespace platform::fault {

// Called for every open with the resolved path; returning true makes the
// open fail.
void SetOpenFault(std::function<bool(const std::string& path, bool writing)> fault);

// Writes to `path` succeed for `bytes` more bytes, then fail as on a full
// disk (the write that crosses the limit is cut short).
void SetWriteBudget(const std::string& path, std::size_t bytes);

void ClearFaults();

// For the file layer: whether an open fails, and how many of `count` bytes
// a write to `fd` may take (count when no fault applies).
bool OpenFails(const std::string& path, bool writing);
void Opened(int fd, const std::string& path);
void Closed(int fd);
std::size_t WriteAllowance(int fd, std::size_t count);

}  // namespace platform::fault
