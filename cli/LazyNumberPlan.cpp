// The number plan's functions for the phoneword helper. A number is placed,
// and its dialled length told, from the library's rules compiled at build
// time into the number plan file beside the helper; only a number those
// rules leave to the library, or any number when the file is missing or
// damaged, loads the number plan module, beside the helper too, on the
// first call that needs it, and is answered by it. A region the library
// knows, and so the locale's region, is told from the list of its regions
// made at build time, without loading it.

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
#include "phonewords/NumberPlanFile.h"
#include "phonewords/NumberRules.h"
#include "phonewords/ServiceNumbers.h"

namespace {

// The folder of the helper, where the number plan module and file lie.
const std::string& Folder() {
    static const std::string folder = dictionary::RunningProgramDir();
    return folder;
}

// The rules of the number plan file, or nothing when it is missing or not
// whole: then every number is the module's to place.
const phonewords::NumberRuleBook* Rules() {
    static const std::shared_ptr<const phonewords::NumberRuleBook> rules =
        phonewords::MapNumberPlan(Folder() + "/" + cli::kNumberPlanFileName);
    return rules.get();
}

const cli::NumberPlanFunctions& Plan() {
    static const cli::NumberPlanFunctions* functions = nullptr;
    static std::string failure;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        const std::string& folder = Folder();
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
    if (const NumberRuleBook* rules = Rules()) {
        if (std::optional<NumberPlace> place = PlaceByRules(*rules, input, region))
            return WithServiceNumber(std::move(*place), input, region);
    }
    return Plan().placeNumber(input, region);
}

std::size_t DialledDigits(const PhoneInput& input, const std::string& region) {
    if (const NumberRuleBook* rules = Rules()) {
        if (std::optional<std::size_t> dialled = DialledDigitsByRules(*rules, input, region))
            return *dialled;
    }
    return Plan().dialledDigits(input, region);
}

// The file is mapped now; the module is loaded only when a number needs it.
void LoadNumberPlan() {
    if (!Rules()) Plan().loadNumberPlan();
}

}  // namespace phonewords
