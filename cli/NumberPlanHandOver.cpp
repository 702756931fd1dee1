// The quick helper's side of the library (cli/NumberPlanLibrary.h): the
// request handed over, by exec, to the full helper beside this one, which
// runs it from the start. Nothing has been written by then, and this
// helper runs on one thread.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "cli/NumberPlanLibrary.h"
#include "cli/PhonewordRequestFormat.h"
#include "dictionary/DataLocator.h"

namespace cli {

namespace {

std::string& RequestBytes() {
    static std::string bytes;
    return bytes;
}

[[noreturn]] void CannotHandOver(const std::string& why) {
    std::fprintf(stderr, "lurovan-cli: cannot run the phoneword commands: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void HandOver() {
    const std::string folder = dictionary::RunningProgramDir();
    const std::string full = folder + "/" + kFullHelperName;
    if (::access(full.c_str(), F_OK) != 0)
        CannotHandOver(std::string("cannot find ") + kFullHelperName + " in " + folder);
    std::string why;
    ExecPhonewordHelper(full, RequestBytes(), why);
    CannotHandOver(why);
}

}  // namespace

void TakeRequest(const PhonewordRequest& request, std::string bytes) {
    RequestBytes() = std::move(bytes);
    // A batch reads its input before a number may need the library, and
    // then could not be begun again.
    if (request.batch) HandOver();
}

std::thread LoadLibraryPlanAside() {
    if (!NumberPlanFileAtHand()) HandOver();
    return {};
}

const NumberPlanFunctions& LibraryPlan() { HandOver(); }

}  // namespace cli
