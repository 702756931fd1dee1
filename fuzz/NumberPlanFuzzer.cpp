// A number placed from its plan against the phone-number library asked
// directly: the first byte picks the region the number is read in (one of
// the library's, or none), the second whether it is written with "+", and
// each byte after is a digit (its value modulo 10), at most 15. The plans
// answered so far are kept between inputs, so later inputs are read from
// what earlier ones left. The rules written to a number plan file and read
// back place each number, and tell its dialled length, as the rules
// compiled from the library's data do.

#include <phonenumbers/phonenumberutil.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzWorkDir.h"
#include "phonewords/NumberPlan.h"
#include "phonewords/NumberPlanCache.h"
#include "phonewords/NumberPlanFile.h"

namespace {

using fuzzing::Check;

const std::vector<std::string>& Regions() {
    static const std::vector<std::string> regions = [] {
        std::set<std::string> supported;
        i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetSupportedRegions(&supported);
        std::vector<std::string> out(supported.begin(), supported.end());
        out.push_back("ZZ");
        return out;
    }();
    return regions;
}

// The library's rules through a number plan file.
const phonewords::NumberRuleBook& FileRules() {
    static const std::shared_ptr<const phonewords::NumberRuleBook> rules = [] {
        const std::string path = fuzzing::EnterWorkDir() + "/number-plan.dat";
        Check(phonewords::LibraryRules() != nullptr, "the library's rules");
        Check(phonewords::WriteNumberPlan(*phonewords::LibraryRules(), Regions(), path).ok(),
              "the number plan file written");
        std::shared_ptr<const phonewords::NumberRuleBook> mapped = phonewords::MapNumberPlan(path);
        Check(mapped != nullptr, "the number plan file read");
        return mapped;
    }();
    return *rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::string& region = Regions()[data[0] % Regions().size()];
    phonewords::PhoneInput input;
    input.international = data[1] & 1;
    for (std::size_t i = 2; i < size && input.digits.size() < 15; ++i)
        input.digits += static_cast<char>('0' + data[i] % 10);
    input.text = (input.international ? "+" : "") + input.digits;
    input.letter.assign(input.digits.size(), false);
    input.groupBreak.assign(input.digits.size(), false);

    phonewords::NumberPlace asked = phonewords::AskLibrary(input, region);
    std::optional<phonewords::NumberPlace> planned = phonewords::PlaceFromPlan(input, region);
    if (planned) {
        Check(planned->placed == asked.placed, "placed as the library places it");
        Check(planned->keptDigits == asked.keptDigits, "the library's kept length");
        Check(planned->kept == asked.kept, "the library's kept prefix");
        Check(planned->groupBreak == asked.groupBreak, "the library's groups");
    }
    std::optional<phonewords::NumberPlace> fromFile =
        phonewords::PlaceByRules(FileRules(), input, region);
    Check(fromFile.has_value() == planned.has_value(), "the file's rules decide the same");
    if (fromFile && planned) {
        Check(fromFile->placed == planned->placed && fromFile->keptDigits == planned->keptDigits &&
                  fromFile->kept == planned->kept && fromFile->groupBreak == planned->groupBreak,
              "the file's rules place the same");
    }
    // Letters from the third digit on, so that a number too long may be cut.
    for (std::size_t d = 2; d < input.digits.size(); ++d) input.letter[d] = (data[1] & 2) != 0;
    if (std::optional<std::size_t> dialled =
            phonewords::DialledDigitsByRules(FileRules(), input, region)) {
        Check(*dialled == phonewords::DialledDigits(input, region), "the library's dialled length");
    }
    return 0;
}
