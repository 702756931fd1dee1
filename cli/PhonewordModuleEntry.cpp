// The phoneword module's one exported symbol.

#include <exception>

#include "cli/PhonewordCommands.h"

extern "C" __attribute__((visibility("default"))) int lurovan_phoneword_command(
    int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    try {
        return RunPhonewordCommand(argc, argv, out, err);
    } catch (const std::exception& e) {
        std::fprintf(err, "lurovan-cli: %s\n", e.what());
        return 1;
    }
}
