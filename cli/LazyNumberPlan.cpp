// The number plan's functions for the phoneword helper: each loads the
// number plan module, beside the helper, on its first call, and calls its
// own.
// A region the library knows, and so the locale's region, is told from the
// list of its regions made at build time, without loading it.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

#include "cli/NumberPlanModule.h"
#include "dictionary/DataLocator.h"
#include "phonewords/LocaleRegion.h"

namespace {

const cli::NumberPlanFunctions& Plan() {
    static const cli::NumberPlanFunctions* functions = nullptr;
    static std::string failure;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        const std::string folder = dictionary::RunningProgramDir();
        std::string path = folder + "/" + cli::kNumberPlanModuleName;
        if (::access(path.c_str(), F_OK) != 0) {
            failure = std::string("cannot find ") + cli::kNumberPlanModuleName + " in " + folder;
            return;
        }
        // Loaded once and kept to the end of the process.
        void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            failure = std::string("cannot load the number plan: ") + ::dlerror();
            return;
        }
        using Version = std::uint32_t (*)();
        using Entry = const cli::NumberPlanFunctions* (*)();
        auto version = reinterpret_cast<Version>(::dlsym(handle, cli::kNumberPlanVersionEntry));
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, cli::kNumberPlanEntry));
        if (!version || !entry) {
            failure = "cannot load the number plan: " + path + " has no entry point";
        } else if (std::uint32_t found = version(); found != cli::kNumberPlanModuleVersion) {
            failure = "cannot load the number plan: " + path + " is of version " +
                      std::to_string(found) + ", and this program needs version " +
                      std::to_string(cli::kNumberPlanModuleVersion);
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

}  // namespace

namespace phonewords {

extern const std::string_view kLibraryRegions;

std::string DefaultRegion() { return RegionOfLocale(KnownRegion); }

bool KnownRegion(const std::string& region) {
    // Regions are two letters; any other text the library decides.
    if (region.size() == 2) {
        for (std::size_t at = 0; at + 2 <= kLibraryRegions.size(); at += 2) {
            if (kLibraryRegions.substr(at, 2) == region) return true;
        }
    }
    return Plan().knownRegion(region);
}

NumberPlace PlaceNumber(const PhoneInput& input, const std::string& region) {
    return Plan().placeNumber(input, region);
}

std::size_t DialledDigits(const PhoneInput& input, const std::string& region) {
    return Plan().dialledDigits(input, region);
}

void LoadNumberPlan() { Plan().loadNumberPlan(); }

}  // namespace phonewords
