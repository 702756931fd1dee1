#pragma once

#include <optional>
#include <string>

#include "phonewords/NumberPlan.h"
#include "phonewords/NumberRules.h"
#include "phonewords/PhoneInput.h"

namespace phonewords {

// Placing numbers without asking the phone-number library for each one.
// The library's own rules for reading a number (its country code, national
// prefix and national significant number), for its validity and for the
// format it is written in are followed here on the library's data, with
// its patterns compiled once, so that a number's plan is known without the
// library. The number is then written internationally by its format's
// groups and rule, as the library writes it, and the kept length (the
// second run of digits when there are three or more) and the groups are
// taken from that, as the library takes them, once per plan (country
// code, digits before the national significant number, the number's
// length, its format) and kept per thread: a number whose plan is followed
// here is placed without calling the library at all. Nothing here takes a
// lock once a region's rules are compiled.

// The library's answer for `input`, asked directly: what PlaceFromPlan
// must equal.
NumberPlace AskLibrary(const PhoneInput& input, const std::string& region);

// The place of `input` from its plan, or nothing when its plan is one the
// rules here do not follow (a national prefix that is rewritten rather
// than dropped, a country whose mobile numbers carry a token) and only the
// library can tell.
std::optional<NumberPlace> PlaceFromPlan(const PhoneInput& input, const std::string& region);

// The rules compiled from the library's data, each region's when it is
// first asked for; nothing when the library's data cannot be read.
const NumberRuleBook* LibraryRules();

}  // namespace phonewords
