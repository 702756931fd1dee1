#pragma once

#include <cstdio>

namespace cli {

// Runs the terminal front end: parses `argv`, runs the command in the
// working directory (or in -C DIR) and prints its status text to `out`, or
// its failure to `err`. Returns the exit status: 0 done, 1 the command
// failed, 2 wrong usage.
int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace cli
