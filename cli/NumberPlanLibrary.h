#pragma once

// What the phoneword helper does for a number only the phone-number library
// places: one the number plan file's rules leave to it, or any number when
// that file is missing or not whole. Two helper programs run spell and
// read, and each links its own answer:
// - lurovan-cli-phonewords, which lurovan-cli becomes, has its C++ runtime
//   linked in, so that it starts without loading the shared one. Since a
//   process holds one C++ runtime, it cannot load the number plan module,
//   which needs the shared one: it hands the request over, by exec, to
//   lurovan-cli-phonewords-full beside it, which runs it from the start.
//   It does so at once for a batch from standard input, and else when a
//   number first needs the library, before it has written anything:
//   entries on the command line are all worked out before any is written
//   (cli/PhonewordCommands).
// - lurovan-cli-phonewords-full loads the shared runtime, and the number
//   plan module on the first number that needs it.

#include <string>
#include <thread>

#include "cli/NumberPlanModule.h"
#include "cli/PhonewordRequest.h"

namespace cli {

inline constexpr const char* kFullHelperName = "lurovan-cli-phonewords-full";

// Called with the request as read, its bytes `bytes`, before it runs: the
// helper that hands requests over keeps the bytes, and hands a batch over
// at once.
void TakeRequest(const PhonewordRequest& request, std::string bytes);

// For a command that places numbers, before the words load: when the
// number plan file is not whole, the full helper starts loading the
// library on the thread returned, and the quick one hands over. Otherwise
// returns no thread.
std::thread LoadLibraryPlanAside();

// The number plan module's functions. In the helper that hands requests
// over, this does not return: the process becomes the full helper. When
// neither can be done, says so on standard error and ends the process with
// status 1, keeping what was written.
const NumberPlanFunctions& LibraryPlan();

// Whether the number plan file beside the helper is whole (mapped on the
// first call), so that the numbers its rules follow are placed without the
// library.
bool NumberPlanFileAtHand();

}  // namespace cli
