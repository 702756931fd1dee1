// The number plan module's one exported symbol.

#include "cli/NumberPlanModule.h"

extern "C" __attribute__((visibility("default"))) const NumberPlanFunctions* lurovan_number_plan() {
    static const NumberPlanFunctions functions = {
        phonewords::DefaultRegion, phonewords::KnownRegion, phonewords::PlaceNumber,
        phonewords::DialledDigits, phonewords::LoadNumberPlan};
    return &functions;
}
