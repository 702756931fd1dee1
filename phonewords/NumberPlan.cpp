#include "phonewords/NumberPlan.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

std::string DefaultRegion() {
    for (const char* name : {"LC_ALL", "LC_TELEPHONE", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view locale = value;
        std::size_t underscore = locale.find('_');
        if (underscore == std::string_view::npos || locale.size() < underscore + 3) break;
        std::string region(locale.substr(underscore + 1, 2));
        for (char& c : region) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        if (KnownRegion(region)) return region;
        break;
    }
    return "US";
}

bool KnownRegion(const std::string& region) {
    if (region.size() != 2) return false;
    return Util().GetCountryCodeForRegion(region) != 0;
}

NumberPlace PlaceNumber(const PhoneInput& input, const std::string& region) {
    NumberPlace place;
    PhoneNumber number;
    if (!Parse(input, region, number) || !Util().IsValidNumber(number)) return place;
    std::string national;
    Util().GetNationalSignificantNumber(number, &national);
    const std::string& digits = input.digits;
    if (national.empty() || national.size() > digits.size() ||
        digits.compare(digits.size() - national.size(), national.size(), national) != 0) {
        return place;
    }
    std::size_t before = digits.size() - national.size();
    std::size_t ndc = static_cast<std::size_t>(Util().GetLengthOfNationalDestinationCode(number));
    place.placed = true;
    place.keptDigits = before + ndc;
    // Through a buffer: GCC 12 at -O3 warns wrongly of overlapping copies
    // in the string operations that would say it more shortly.
    char code[16];
    std::snprintf(code, sizeof code, "+%d", static_cast<int>(number.country_code()));
    place.kept = code;
    if (ndc > 0) place.kept.append(" ").append(national, 0, ndc);

    // The groups of the international format ("+1 800-356-9377"), after
    // the country code, as digit positions of the input.
    std::string formatted;
    Util().Format(number, PhoneNumberUtil::INTERNATIONAL, &formatted);
    std::size_t skip = std::strlen(code) - 1;
    place.groupBreak.assign(digits.size(), false);
    std::size_t at = before;
    bool separated = false;
    for (char c : formatted) {
        if (c < '0' || c > '9') {
            separated = true;
        } else if (skip > 0) {
            --skip;
            separated = false;
        } else {
            if (separated && at > before && at < digits.size()) place.groupBreak[at] = true;
            separated = false;
            ++at;
        }
    }
    if (at != digits.size()) place.groupBreak.assign(digits.size(), false);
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
            return input.digits.size();
    }
    return count;
}

void LoadNumberPlan() { (void)Util(); }

}  // namespace phonewords
