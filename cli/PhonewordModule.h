#pragma once

#include <cstdio>

// Runs spell or read (argv[0]) in the phoneword module, which is loaded
// only here: the phone-number library and the word data it needs stay out
// of every other command's start. The module is looked for beside the
// program (the build tree) and in the installed module folder;
// LUROVAN_PHONEWORD_MODULE names another. Returns the exit status.
int RunPhonewordModule(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
