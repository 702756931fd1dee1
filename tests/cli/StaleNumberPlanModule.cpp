// A number plan module of another version, which the phoneword module must
// refuse before calling it: its functions would crash the command.

#include <cstdint>
#include <cstdlib>

extern "C" {

__attribute__((visibility("default"))) std::uint32_t lurovan_number_plan_version() { return 999; }

__attribute__((visibility("default"))) const void* lurovan_number_plan() { std::abort(); }
}
