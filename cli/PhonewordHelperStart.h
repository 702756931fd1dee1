#pragma once

#include <cstdio>

#include "cli/PhonewordRequest.h"

namespace cli {

// Runs spell or read: replaces this process, by exec, with the phoneword
// helper (cli/PhonewordHelper.h), which alone loads the phone-number
// library and the word data, and hands it `request` through a file
// descriptor. The process keeps its standard streams, working folder,
// environment and signals held; `out` and `err` are flushed first and must
// be the standard output and error. The helper is found as
// dictionary::DataLocator finds it; `request.dataDir` is set here.
//
// Returns only when the helper cannot be started (missing, not runnable, or
// a build without the phoneword search), having said so in one line on
// `err`: status 1.
int StartPhonewordHelper(PhonewordRequest request, std::FILE* out, std::FILE* err);

}  // namespace cli
