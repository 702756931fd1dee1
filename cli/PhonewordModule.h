#pragma once

#include <cstdio>

#include "cli/PhonewordRequest.h"

namespace cli {

// Runs spell or read in the phoneword module, which is loaded only here:
// the phone-number library and the word data it needs stay out of every
// other command's start. It is found as dictionary::DataLocator finds it.
// A module that is missing, or of
// another version than this program's, is told of in one line, status 1; so
// is a build without the phoneword search.
// Returns the exit status.
int RunPhonewordModule(const PhonewordRequest& request, std::FILE* out, std::FILE* err);

}  // namespace cli
