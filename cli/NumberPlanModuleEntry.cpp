// The number plan module's exported symbols: its version, checked first,
// and its functions.

#include "cli/NumberPlanModule.h"

extern "C" __attribute__((visibility("default"))) std::uint32_t lurovan_number_plan_version() {
    return cli::kNumberPlanModuleVersion;
}

extern "C" __attribute__((visibility("default"))) const cli::NumberPlanFunctions*
lurovan_number_plan() {
    static const cli::NumberPlanFunctions functions = {
        phonewords::DefaultRegion, phonewords::KnownRegion, phonewords::PlaceNumber,
        phonewords::DialledDigits, phonewords::LoadNumberPlan};
    return &functions;
}
