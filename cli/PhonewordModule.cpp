#include "cli/PhonewordModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "dictionary/UserFolder.h"

namespace {

using Entry = int (*)(int, const char* const*, std::FILE*, std::FILE*);

constexpr const char* kModuleName = "lurovan-cli-phonewords.so";

}  // namespace

int RunPhonewordModule(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    std::string tried;
    void* module = nullptr;
    if (const char* named = std::getenv("LUROVAN_PHONEWORD_MODULE"); named && *named) {
        module = ::dlopen(named, RTLD_LAZY | RTLD_LOCAL);
        if (!module) tried = ::dlerror();
    } else {
        std::string folder = dictionary::RunningProgramDir();
        for (std::string candidate :
             {folder + "/" + kModuleName, folder + "/" LUROVAN_MODULE_FROM_BIN "/" + kModuleName}) {
            if (::access(candidate.c_str(), F_OK) != 0) continue;
            module = ::dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (module) break;
            tried = ::dlerror();
        }
        if (!module && tried.empty()) tried = std::string(kModuleName) + " is not installed";
    }
    Entry entry =
        module ? reinterpret_cast<Entry>(::dlsym(module, "lurovan_phoneword_command")) : nullptr;
    if (!entry) {
        std::fprintf(err, "lurovan-cli: cannot load the phoneword commands: %s\n",
                     module ? "the module has no entry point" : tried.c_str());
        return 1;
    }
    // The module stays loaded: its static objects end with the process.
    return entry(argc, argv, out, err);
}
