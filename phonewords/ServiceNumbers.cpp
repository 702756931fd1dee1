#include "phonewords/ServiceNumbers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "phonewords/NumberRules.h"

namespace phonewords {

namespace {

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

// Whether the digits start as the service number does, written with its country
// code or, in its own region, with its trunk prefix; `before` is what comes
// before the service prefix.
bool StartsAsService(const ServiceNumber& service, const PhoneInput& input,
                     const std::string& region, std::string& before) {
    if (input.international) {
        before = std::to_string(service.countryCode);
    } else if (region == service.region) {
        before = service.trunk;
    } else {
        return false;
    }
    const std::string_view digits = input.digits;
    return StartsWith(digits, before) && StartsWith(digits.substr(before.size()), service.prefix);
}

}  // namespace

NumberPlace PlaceServiceNumber(const PhoneInput& input, const std::string& region) {
    NumberPlace place;
    const std::string_view digits = input.digits;
    for (const ServiceNumber& service : kServiceNumbers) {
        std::string before;
        if (!StartsAsService(service, input, region, before) ||
            digits.size() != before.size() + service.length) {
            continue;
        }
        place.placed = true;
        const std::size_t prefix = std::strlen(service.prefix);
        place.keptDigits = before.size() + prefix;
        place.kept = KeptText(service.countryCode, service.prefix, prefix);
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

std::size_t ServiceNumberDigits(const PhoneInput& input, const std::string& region) {
    std::size_t prefix = 0;
    std::size_t most = 0;
    for (const ServiceNumber& service : kServiceNumbers) {
        std::string before;
        if (!StartsAsService(service, input, region, before)) continue;
        const std::size_t kept = before.size() + std::strlen(service.prefix);
        if (kept > prefix) most = 0;
        if (kept >= prefix) {
            prefix = kept;
            most = std::max(most, before.size() + service.length);
        }
    }
    return most;
}

NumberPlace WithServiceNumber(NumberPlace place, const PhoneInput& input,
                              const std::string& region) {
    NumberPlace service = PlaceServiceNumber(input, region);
    if (service.placed && (!place.placed || place.keptDigits < service.keptDigits)) return service;
    return place;
}

}  // namespace phonewords
