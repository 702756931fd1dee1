#include "cli/PhonewordModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "dictionary/UserFolder.h"

namespace cli {

namespace {

constexpr const char* kModuleName = "lurovan-cli-phonewords.so";

int CannotLoad(std::FILE* err, const std::string& why) {
    std::fprintf(err, "lurovan-cli: cannot load the phoneword commands: %s\n", why.c_str());
    return 1;
}

}  // namespace

int RunPhonewordModule(const PhonewordRequest& request, std::FILE* out, std::FILE* err) {
    std::string tried;
    std::string path;
    void* module = nullptr;
    if (const char* named = std::getenv("LUROVAN_PHONEWORD_MODULE"); named && *named) {
        path = named;
        module = ::dlopen(named, RTLD_LAZY | RTLD_LOCAL);
        if (!module) tried = ::dlerror();
    } else {
        std::string folder = dictionary::RunningProgramDir();
        for (std::string candidate :
             {folder + "/" + kModuleName, folder + "/" LUROVAN_MODULE_FROM_BIN "/" + kModuleName}) {
            if (::access(candidate.c_str(), F_OK) != 0) continue;
            path = candidate;
            module = ::dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (module) break;
            tried = ::dlerror();
        }
        if (!module && tried.empty()) tried = std::string(kModuleName) + " is not installed";
    }
    if (!module) return CannotLoad(err, tried);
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
