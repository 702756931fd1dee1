#pragma once

#include <cstdint>

// The phoneword helpers: lurovan-cli-phonewords, the program lurovan-cli
// becomes, by exec, for spell and read, once it has read their options and
// handled the global ones (the working folder is the one to work in), and
// lurovan-cli-phonewords-full, which the first becomes for a request that
// needs the phone-number library or reads standard input
// (cli/NumberPlanLibrary.h). Only the full helper loads the shared C++
// runtime and the number plan module, which links the library; lurovan-cli
// links neither.
//
// Its arguments are "--request FD": FD holds the request
// (cli/PhonewordRequestFormat.h), read to its end and closed. Run in any
// other way, or with a request that is damaged or of a version other than
// `version`, it says so in one line on standard error and ends with
// status 1. Otherwise returns the command's exit status.
namespace cli {

int PhonewordHelperMain(int argc, const char* const* argv, std::uint32_t version);

}  // namespace cli
