#include "phonewords/NumberPlan.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "phonewords/LocaleRegion.h"
#include "phonewords/NumberPlanCache.h"
#include "phonewords/ServiceNumbers.h"

namespace phonewords {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& Util() { return *PhoneNumberUtil::GetInstance(); }

bool Parse(const PhoneInput& input, const std::string& region, PhoneNumber& number) {
    std::string text = (input.international ? "+" : "") + input.digits;
    return Util().Parse(text, region, &number) == PhoneNumberUtil::NO_PARSING_ERROR;
}

}  // namespace

std::string DefaultRegion() { return RegionOfLocale(KnownRegion); }

bool KnownRegion(const std::string& region) {
    if (region.size() != 2) return false;
    return Util().GetCountryCodeForRegion(region) != 0;
}

NumberPlace PlaceNumber(const PhoneInput& input, const std::string& region) {
    // A process that places a few numbers asks the library directly; one
    // that places more makes the number plan once and reads it after.
    constexpr unsigned kAskedDirectly = 16;
    thread_local unsigned placed = 0;
    std::optional<NumberPlace> fromPlan;
    if (placed >= kAskedDirectly)
        fromPlan = PlaceFromPlan(input, region);
    else
        ++placed;
    NumberPlace place = fromPlan ? std::move(*fromPlan) : AskLibrary(input, region);
    return WithServiceNumber(std::move(place), input, region);
}

std::size_t DialledDigits(const PhoneInput& input, const std::string& region) {
    PhoneInput shorter = input;
    std::size_t count = std::min(input.digits.size(), kMaxNumberDigits);
    while (count > 1) {
        PhoneNumber number;
        shorter.digits = input.digits.substr(0, count);
        if (!Parse(shorter, region, number) ||
            Util().IsPossibleNumberWithReason(number) != PhoneNumberUtil::TOO_LONG) {
            break;
        }
        --count;
    }
    // Only a number that the library takes once shortened loses digits, and
    // only when a letter is among them: a number written in digits is as
    // long as it is written.
    if (count < input.digits.size()) {
        PhoneNumber number;
        shorter.digits = input.digits.substr(0, count);
        if (std::find(input.letter.begin() + static_cast<std::ptrdiff_t>(count), input.letter.end(),
                      true) == input.letter.end() ||
            !Parse(shorter, region, number) || !Util().IsPossibleNumber(number))
            return input.digits.size();
    }
    return count;
}

void LoadNumberPlan() { (void)Util(); }

}  // namespace phonewords
