/*
 * Loads a shared object at run time, looks up its version and run functions by symbol name, and
 * passes the request to the run function within the same process. The version is compared first
 * because the request crosses as a pointer to a C++ object, whose layout both sides must agree on.
 */
#include "cli/PhonewordModule.h"

#include <dlfcn.h>

#include <string>

#include "dictionary/DataLocator.h"

using util::Status;

namespace cli {

namespace {

constexpr const char* kModuleName = "lurovan-cli-phonewords.so";

int CannotLoad(std::FILE* err, const std::string& why) {
    std::fprintf(err, "lurovan-cli: cannot load the phoneword commands: %s\n", why.c_str());
    return 1;
}

}  // namespace

int RunPhonewordModule(const PhonewordRequest& request, std::FILE* out, std::FILE* err) {
    if constexpr (!LUROVAN_PHONEWORD_COMMANDS) {
        std::fputs("lurovan-cli: this build has no phoneword commands (spell and read)\n", err);
        return 1;
    }
    std::string path;
    if (Status found = dictionary::DataLocator::ForRunningProgram().ModuleFile(kModuleName, path);
        !found.ok())
        return CannotLoad(err, found.message());
    // Lazy binding resolves the module's functions at their first call, and local scope keeps its
    // symbols from satisfying references in libraries loaded later.
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) return CannotLoad(err, ::dlerror());
    // The module stays loaded: its static objects end with the process.
    auto version =
        reinterpret_cast<PhonewordVersionFunction>(::dlsym(module, kPhonewordVersionSymbol));
    auto run = reinterpret_cast<PhonewordRunFunction>(::dlsym(module, kPhonewordRunSymbol));
    if (!version || !run)
        return CannotLoad(err, path + " is not a phoneword module of this program");
    if (const std::uint32_t found = version(); found != kPhonewordModuleVersion) {
        return CannotLoad(err, path + " is of version " + std::to_string(found) +
                                   ", and this program needs version " +
                                   std::to_string(kPhonewordModuleVersion));
    }
    return run(&request, out, err);
}

}  // namespace cli
