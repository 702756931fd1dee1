// The combination generator: every combination of a number written to
// "combos.dat" through the text-mode stream.

#include <benchmark/benchmark.h>

#include "BenchDir.h"
#include "keypad/CombinationGenerator.h"
#include "keypad/CombinationSpace.h"

using keypad::CombinationSpace;
using keypad::GenerateCombinations;

namespace {

void BM_GenerateCombinations(benchmark::State& state, const char* number) {
    // Entered before generating, so that the combinations file lands in the temporary directory.
    BenchDir dir;
    CombinationSpace space(number);
    for (auto _ : state) {
        if (!GenerateCombinations(number).ok()) state.SkipWithError("GenerateCombinations failed");
    }
    auto lines = static_cast<std::int64_t>(space.size());
    state.SetItemsProcessed(state.iterations() * lines);
    // Each line counts its letters plus CR LF. For 7777777777 that is 4^10 = 1,048,576 lines of 12
    // bytes, or 12,582,912 bytes an iteration.
    state.SetBytesProcessed(state.iterations() * lines *
                            static_cast<std::int64_t>(space.length() + 2));
}

BENCHMARK_CAPTURE(BM_GenerateCombinations, 7777777777, "7777777777")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateCombinations, 2222222222, "2222222222")->Unit(benchmark::kMillisecond);
// Two keys with four letters and five with three give 16 * 243 = 3,888 lines, hence the finer time
// unit.
BENCHMARK_CAPTURE(BM_GenerateCombinations, 7246837, "7246837")->Unit(benchmark::kMicrosecond);

}  // namespace
