#pragma once

#include <cstdio>

#include "cli/PhonewordRequest.h"

// The phoneword commands of the terminal front end, spell and read, as the
// helper lurovan-cli becomes for them runs them: `request` as the command
// table read it, the working directory already the one to work in, the word
// data in `request.dataDir`. The
// region is checked here, against the phone-number library's. Returns the
// exit status: 0 done, 1 failure, 2 wrong usage or an entry that cannot be
// a phone number.
namespace cli {

int RunPhonewordCommand(const PhonewordRequest& request, std::FILE* out, std::FILE* err);

}  // namespace cli
