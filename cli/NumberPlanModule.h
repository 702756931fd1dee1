#pragma once

// The number plan (phonewords/NumberPlan) in a module of its own,
// lurovan-cli-numberplan.so, beside the phoneword helper: the phone-number
// library and the libraries it needs (protobuf, ICU) are loaded, and its
// data read, only when a command needs a number placed, not by every spell
// or read. The helper reaches it through these functions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "phonewords/NumberPlan.h"

namespace cli {

struct NumberPlanFunctions {
    std::string (*defaultRegion)();
    bool (*knownRegion)(const std::string& region);
    phonewords::NumberPlace (*placeNumber)(const phonewords::PhoneInput& input,
                                           const std::string& region);
    std::size_t (*dialledDigits)(const phonewords::PhoneInput& input, const std::string& region);
    void (*loadNumberPlan)();
};

inline constexpr const char* kNumberPlanModuleName = "lurovan-cli-numberplan.so";
// The library's rules compiled (phonewords/NumberPlanFile.h), beside the
// module: most numbers are placed from them without loading it.
inline constexpr const char* kNumberPlanFileName = "lurovan-number-plan.dat";
inline constexpr const char* kNumberPlanEntry = "lurovan_number_plan";
// Raised whenever NumberPlanFunctions or what its functions take changes:
// a module of another version (left by a partial upgrade) is not called.
inline constexpr const char* kNumberPlanVersionEntry = "lurovan_number_plan_version";
inline constexpr std::uint32_t kNumberPlanModuleVersion = 1;

}  // namespace cli
