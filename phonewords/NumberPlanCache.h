#pragma once

#include <optional>
#include <string>

#include "phonewords/NumberPlan.h"
#include "phonewords/PhoneInput.h"

namespace phonewords {

// Placing numbers without asking the phone-number library for each one.
// The library's own rules for reading a number (its country code, national
// prefix and national significant number), for its validity and for the
// format it is written in are followed here on the library's data, with
// its patterns compiled once, so that a number's plan is known without the
// library; the kept length and groups that follow from a plan are asked of
// the library once per plan (country code, digits before the national
// significant number, the number's length, its format) and kept per
// thread. Nothing here takes a lock once a thread has seen a plan.

// The library's answer for `input`, asked directly: what PlaceFromPlan
// must equal.
NumberPlace AskLibrary(const PhoneInput& input, const std::string& region);

// The place of `input` from its plan, or nothing when its plan is one the
// rules here do not follow (a national prefix that is rewritten rather
// than dropped, a country whose mobile numbers carry a token) and only the
// library can tell.
std::optional<NumberPlace> PlaceFromPlan(const PhoneInput& input, const std::string& region);

}  // namespace phonewords
