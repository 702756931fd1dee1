#pragma once

// spell's and read's options, read from what the command table parsed into
// the request the phoneword helper takes.

#include "cli/CommandTable.h"
#include "cli/PhonewordRequest.h"
#include "util/Status.h"

namespace cli {

// Fills `out` from `request`, a spell or read, checking each option's value
// (all but the region's) and the entries: none but "-" alone, or none at all
// when standard input is not a terminal, make a batch from standard input.
// Fails with kBadInput and the usage error's message, without the program's
// name.
util::Status ReadPhonewordOptions(const Request& request, bool stdinIsTerminal,
                                  PhonewordRequest& out);

}  // namespace cli
