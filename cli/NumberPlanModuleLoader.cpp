// The full helper's side of the library (cli/NumberPlanLibrary.h): the
// number plan module beside the helper, loaded on the first call that
// needs it and kept to the end of the process.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "cli/NumberPlanLibrary.h"
#include "dictionary/DataLocator.h"

namespace cli {

void TakeRequest(const PhonewordRequest&, std::string) {}

std::thread LoadLibraryPlanAside() {
    if (NumberPlanFileAtHand()) return {};
    return std::thread(phonewords::LoadNumberPlan);
}

const NumberPlanFunctions& LibraryPlan() {
    static const NumberPlanFunctions* functions = nullptr;
    static std::string failure;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        const std::string folder = dictionary::RunningProgramDir();
        std::string path = folder + "/" + kNumberPlanModuleName;
        if (::access(path.c_str(), F_OK) != 0) {
            failure = std::string("cannot find ") + kNumberPlanModuleName + " in " + folder;
            return;
        }
        void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            failure = std::string("cannot load the number plan: ") + ::dlerror();
            return;
        }
        using Version = std::uint32_t (*)();
        using Entry = const NumberPlanFunctions* (*)();
        auto version = reinterpret_cast<Version>(::dlsym(handle, kNumberPlanVersionEntry));
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, kNumberPlanEntry));
        if (!version || !entry) {
            failure = "cannot load the number plan: " + path + " has no entry point";
        } else if (std::uint32_t found = version(); found != kNumberPlanModuleVersion) {
            failure = "cannot load the number plan: " + path + " is of version " +
                      std::to_string(found) + ", and this program needs version " +
                      std::to_string(kNumberPlanModuleVersion);
        } else {
            functions = entry();
        }
    });
    if (!functions) {
        // An installation without the module: no number can be placed on
        // any thread. What is written stays written; the command ends here.
        std::fflush(stdout);
        std::fprintf(stderr, "lurovan-cli: %s\n", failure.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    return *functions;
}

}  // namespace cli
