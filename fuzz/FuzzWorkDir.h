#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// Makes a private working directory (in memory where /dev/shm allows it)
// and works in it for the rest of the process; it is removed at exit.
// Returns its path.
const std::string& EnterWorkDir();

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

// Stops the run with a message when `ok` is false, so libFuzzer keeps the input.
void Check(bool ok, const char* what);

}  // namespace fuzzing
