#pragma once

#include <cstdint>

// The phoneword helper, lurovan-cli-phonewords: the program lurovan-cli
// becomes, by exec, for spell and read, once it has read their options and
// handled the global ones (the working folder is the one to work in). It
// links the phone-number library's part of the program, and the C++ runtime
// it needs, shared; lurovan-cli itself links neither.
//
// Its arguments are "--request FD": FD holds the request
// (cli/PhonewordRequestFormat.h), read to its end and closed. Run in any
// other way, or with a request that is damaged or of a version other than
// `version`, it says so in one line on standard error and ends with
// status 1. Otherwise returns the command's exit status.
namespace cli {

int PhonewordHelperMain(int argc, const char* const* argv, std::uint32_t version);

}  // namespace cli
