/*
 * Replaces the running process with the helper program that carries out spell and read. It locates
 * the helper, sets the data directory in its own copy of the request, serialises that copy and
 * then calls exec, so the directory must be set before the bytes are made.
 */
#include "cli/PhonewordHelperStart.h"

#include <cstdio>
#include <string>

#include "cli/PhonewordRequestFormat.h"
#include "dictionary/DataLocator.h"

using util::Status;

namespace cli {

namespace {

constexpr const char* kHelperName = "lurovan-cli-phonewords";

int CannotRun(std::FILE* err, const std::string& why) {
    std::fprintf(err, "lurovan-cli: cannot run the phoneword commands: %s\n", why.c_str());
    return 1;
}

}  // namespace

int StartPhonewordHelper(PhonewordRequest request, std::FILE* out, std::FILE* err) {
    if constexpr (!LUROVAN_PHONEWORD_COMMANDS) {
        std::fputs("lurovan-cli: this build has no phoneword commands (spell and read)\n", err);
        return 1;
    }
    const dictionary::DataLocator locator = dictionary::DataLocator::ForRunningProgram();
    std::string helper;
    if (Status found = locator.HelperFile(kHelperName, helper); !found.ok())
        return CannotRun(err, found.message());
    request.dataDir = locator.DataDir();
    const std::string bytes = WritePhonewordRequest(request);
    if (bytes.size() > kPhonewordRequestHeadSize + kMaxPhonewordRequestBody)
        return CannotRun(err, "the command line is too long");
    // Text still in the stdio buffers would be lost when exec replaces the process image.
    std::fflush(out);
    std::fflush(err);
    std::string why;
    // Control comes back only on failure, with the reason in `why`.
    ExecPhonewordHelper(helper, bytes, why);
    return CannotRun(err, why);
}

}  // namespace cli
