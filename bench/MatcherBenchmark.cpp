// The dictionary matcher, with the shipped ten-letter dictionary: on the
// combinations file as the generator writes it, and on a file that differs
// from it in one line, which takes the general block matcher. Generating
// "combos.dat" afresh before each run is not timed.

#include <benchmark/benchmark.h>

#include "BenchDir.h"
#include "commands/DecodeCommand.h"
#include "dictionary/DictionaryMatcher.h"
#include "keypad/CombinationGenerator.h"
#include "keypad/CombinationSpace.h"

using platform::CString;

using commands::DecodeEntry;

using dictionary::MatchDictionary;

using keypad::CombinationSpace;
using keypad::GenerateCombinations;
using keypad::kCombinationsFile;

namespace {

void Count(benchmark::State& state, const CombinationSpace& space) {
    auto lines = static_cast<std::int64_t>(space.size());
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * lines *
                            static_cast<std::int64_t>(space.length() + 2));
}

void BM_MatchDictionary(benchmark::State& state, const char* number, bool generatedFile) {
    BenchDir dir;
    const CombinationSpace space(number);
    const std::string name = "dict" + std::to_string(space.length()) + ".dat";
    BenchDir::CopyShippedDictionary(name);
    if (!GenerateCombinations(number).ok()) state.SkipWithError("no combinations file");
    std::string combos = BenchDir::Read(std::string(kCombinationsFile));
    if (!generatedFile) combos.resize(combos.size() - space.length() - 2);  // the last line gone
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir::Write(std::string(kCombinationsFile), combos);
        state.ResumeTiming();
        if (!MatchDictionary(number, name).ok()) state.SkipWithError("MatchDictionary failed");
    }
    Count(state, space);
}

BENCHMARK_CAPTURE(BM_MatchDictionary, generated_7777777777, "7777777777", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchDictionary, generated_2222222222, "2222222222", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchDictionary, other_file_7777777777, "7777777777", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchDictionary, other_file_2222222222, "2222222222", false)
    ->Unit(benchmark::kMillisecond);

// The whole decode in-process: staging, generator, matcher, read-back.
void BM_DecodeEntry(benchmark::State& state, const char* number) {
    BenchDir dir;
    const CombinationSpace space(number);
    BenchDir::CopyShippedDictionary("dict" + std::to_string(space.length()) + ".dat");
    for (auto _ : state) {
        if (!DecodeEntry(CString(number)).status.ok()) state.SkipWithError("DecodeEntry failed");
    }
    Count(state, space);
}

BENCHMARK_CAPTURE(BM_DecodeEntry, 7777777777, "7777777777")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeEntry, 7246837, "7246837")->Unit(benchmark::kMillisecond);

}  // namespace
