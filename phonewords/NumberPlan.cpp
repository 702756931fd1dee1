#include "phonewords/NumberPlan.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "phonewords/LocaleRegion.h"
#include "phonewords/NumberPlanCache.h"

namespace phonewords {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& Util() { return *PhoneNumberUtil::GetInstance(); }

bool Parse(const PhoneInput& input, const std::string& region, PhoneNumber& number) {
    std::string text = (input.international ? "+" : "") + input.digits;
    return Util().Parse(text, region, &number) == PhoneNumberUtil::NO_PARSING_ERROR;
}

// Service numbers that keep their prefix where the library leaves it out
// (Australia's 13 numbers, which it places without a destination code) or
// where its data lacks them: the prefix of the national significant number,
// the number's length, and the groups the country writes it in.
struct ServiceNumber {
    int countryCode;
    const char* region;
    const char* trunk;   // written before the prefix in the national form
    const char* prefix;  // the part kept
    std::size_t length;  // digits of the national significant number
    std::array<std::size_t, 3> groups;
};
constexpr ServiceNumber kServiceNumbers[] = {
    {61, "AU", "", "13", 6, {2, 2, 2}},    {61, "AU", "", "1300", 10, {4, 3, 3}},
    {61, "AU", "", "1800", 10, {4, 3, 3}}, {64, "NZ", "0", "800", 9, {3, 3, 3}},
    {64, "NZ", "0", "800", 10, {3, 3, 4}}, {64, "NZ", "0", "508", 9, {3, 3, 3}},
    {64, "NZ", "0", "508", 10, {3, 3, 4}}, {44, "GB", "0", "800", 9, {3, 6, 0}},
    {44, "GB", "0", "800", 10, {3, 3, 4}},
};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The service number `input` is, placed from the table, or nothing placed.
NumberPlace PlaceServiceNumber(const PhoneInput& input, const std::string& region) {
    NumberPlace place;
    const std::string_view digits = input.digits;
    for (const ServiceNumber& service : kServiceNumbers) {
        std::string before;
        if (input.international) {
            before = std::to_string(service.countryCode);
        } else if (region == service.region) {
            before = service.trunk;
        } else {
            continue;
        }
        if (digits.size() != before.size() + service.length || !StartsWith(digits, before) ||
            !StartsWith(digits.substr(before.size()), service.prefix)) {
            continue;
        }
        place.placed = true;
        place.keptDigits = before.size() + std::strlen(service.prefix);
        // Through a buffer: GCC 12 at -O3 warns wrongly of overlapping
        // copies in the string operations that would say it more shortly.
        char kept[16];
        std::snprintf(kept, sizeof kept, "+%d %s", service.countryCode, service.prefix);
        place.kept = kept;
        place.groupBreak.assign(digits.size(), false);
        std::size_t at = before.size();
        for (std::size_t group : service.groups) {
            at += group;
            if (group > 0 && at < digits.size()) place.groupBreak[at] = true;
        }
        break;
    }
    return place;
}

// The most digits a service number of the table that `input` starts with
// has, the digits before its prefix included, or 0: the longest prefix
// decides (1300 over 13).
std::size_t ServiceNumberDigits(const PhoneInput& input, const std::string& region) {
    const std::string_view digits = input.digits;
    std::size_t prefix = 0;
    std::size_t most = 0;
    for (const ServiceNumber& service : kServiceNumbers) {
        std::string before;
        if (input.international) {
            before = std::to_string(service.countryCode);
        } else if (region == service.region) {
            before = service.trunk;
        } else {
            continue;
        }
        if (!StartsWith(digits, before) ||
            !StartsWith(digits.substr(before.size()), service.prefix)) {
            continue;
        }
        const std::size_t kept = before.size() + std::strlen(service.prefix);
        if (kept > prefix) most = 0;
        if (kept >= prefix) {
            prefix = kept;
            most = std::max(most, before.size() + service.length);
        }
    }
    return most;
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
    NumberPlace service = PlaceServiceNumber(input, region);
    if (service.placed && (!place.placed || place.keptDigits < service.keptDigits)) return service;
    return place;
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
            count = input.digits.size();
    }
    // A service number is as long as its kind, though its country has
    // longer numbers (Australia's 1800 numbers have 10 digits).
    const std::size_t service = ServiceNumberDigits(input, region);
    if (service > 0 && service < count &&
        std::find(input.letter.begin() + static_cast<std::ptrdiff_t>(service),
                  input.letter.begin() + static_cast<std::ptrdiff_t>(count),
                  true) != input.letter.begin() + static_cast<std::ptrdiff_t>(count))
        count = service;
    return count;
}

void LoadNumberPlan() { (void)Util(); }

}  // namespace phonewords
