#pragma once

#include <cstdio>

// The phoneword commands of the terminal front end, spell and read, as the
// module lurovan-cli loads for them. `argv[0]` is the command's name and
// the rest its options and entries, as the command table passed them on
// ("--top=3", "--", entries); the working directory is already the one to
// work in. The values of the options are checked here. Returns the exit status: 0 done, 1 failure,
// 2 wrong usage or an entry that cannot be a phone number.
int RunPhonewordCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

extern "C" {
// The module's entry point, looked up by this name (a C name, so that
// nothing of either side's C++ runtime crosses between them).
int lurovan_phoneword_command(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
}
