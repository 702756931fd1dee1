// The number plan's functions for the phoneword helpers. A number is
// placed, and its dialled length told, from the library's rules compiled at
// build time into the number plan file beside the helper; only a number
// those rules leave to the library, or any number when the file is missing
// or damaged, is left to the library's side of the helper
// (cli/NumberPlanLibrary.h). A region the library knows, and so the
// locale's region, is told from the list of its regions made at build time,
// without the library.

#include <string>
#include <string_view>

#include "cli/NumberPlanLibrary.h"
#include "dictionary/DataLocator.h"
#include "phonewords/LocaleRegion.h"
#include "phonewords/NumberPlanFile.h"
#include "phonewords/NumberRules.h"
#include "phonewords/ServiceNumbers.h"

namespace {

// The rules of the number plan file beside the helper, or nothing when it
// is missing or not whole: then every number is the library's to place.
const phonewords::NumberRuleBook* Rules() {
    static const std::shared_ptr<const phonewords::NumberRuleBook> rules =
        phonewords::MapNumberPlan(dictionary::RunningProgramDir() + "/" + cli::kNumberPlanFileName);
    return rules.get();
}

}  // namespace

bool cli::NumberPlanFileAtHand() { return Rules() != nullptr; }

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
    return cli::LibraryPlan().knownRegion(region);
}

NumberPlace PlaceNumber(const PhoneInput& input, const std::string& region) {
    if (const NumberRuleBook* rules = Rules()) {
        if (std::optional<NumberPlace> place = PlaceByRules(*rules, input, region))
            return WithServiceNumber(std::move(*place), input, region);
    }
    return cli::LibraryPlan().placeNumber(input, region);
}

std::size_t DialledDigits(const PhoneInput& input, const std::string& region) {
    if (const NumberRuleBook* rules = Rules()) {
        if (std::optional<std::size_t> dialled = DialledDigitsByRules(*rules, input, region))
            return *dialled;
    }
    return cli::LibraryPlan().dialledDigits(input, region);
}

// The file is mapped now; the library is turned to only when a number needs it.
void LoadNumberPlan() {
    if (!Rules()) cli::LibraryPlan().loadNumberPlan();
}

}  // namespace phonewords
