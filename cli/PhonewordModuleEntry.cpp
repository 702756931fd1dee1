// The phoneword module's exported symbols: its version, which lurovan-cli
// checks before anything else, and the command.

#include <exception>

#include "cli/PhonewordCommands.h"
#include "cli/PhonewordRequest.h"

extern "C" {

__attribute__((visibility("default"))) std::uint32_t lurovan_phoneword_module_version() {
    return cli::kPhonewordModuleVersion;
}

__attribute__((visibility("default"))) int lurovan_phoneword_run(
    const cli::PhonewordRequest* request, std::FILE* out, std::FILE* err) {
    try {
        return cli::RunPhonewordCommand(*request, out, err);
    } catch (const std::exception& e) {
        std::fprintf(err, "lurovan-cli: %s\n", e.what());
        return 1;
    }
}
}

// The signatures lurovan-cli calls them by.
[[maybe_unused]] constexpr cli::PhonewordVersionFunction kVersionMatches =
    lurovan_phoneword_module_version;
[[maybe_unused]] constexpr cli::PhonewordRunFunction kRunMatches = lurovan_phoneword_run;
