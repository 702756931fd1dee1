// Placing a number alone, in process: asked of the phone-number library
// one by one, and from its plan, on one thread and on several. Each
// iteration places one of 20,000 random numbers: toll-free (argument 0) or
// with one of five area codes (1).
//
//   placement-benchmark [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "phonewords/NumberPlan.h"
#include "phonewords/NumberPlanCache.h"

namespace {

std::vector<phonewords::PhoneInput> MakeNumbers(bool local) {
    const char* const areas[] = {"1212", "1415", "1713", "1312", "1617"};
    std::mt19937 random(20261224);
    std::vector<phonewords::PhoneInput> out(20000);
    for (phonewords::PhoneInput& input : out) {
        std::string text = local ? areas[random() % 5] : "1800";
        for (int i = 0; i < 7; ++i) text += static_cast<char>('2' + random() % 8);
        if (!phonewords::ParsePhoneInput(text, input).ok()) std::abort();
    }
    return out;
}

const std::vector<phonewords::PhoneInput>& Numbers(const benchmark::State& state) {
    static const std::vector<phonewords::PhoneInput> tollFree = MakeNumbers(false);
    static const std::vector<phonewords::PhoneInput> local = MakeNumbers(true);
    return state.range(0) == 0 ? tollFree : local;
}

void AskedOfTheLibrary(benchmark::State& state) {
    const auto& numbers = Numbers(state);
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        benchmark::DoNotOptimize(phonewords::AskLibrary(numbers[i++ % numbers.size()], "US"));
    }
}

void FromThePlan(benchmark::State& state) {
    const auto& numbers = Numbers(state);
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        benchmark::DoNotOptimize(phonewords::PlaceNumber(numbers[i++ % numbers.size()], "US"));
    }
}

}  // namespace

BENCHMARK(AskedOfTheLibrary)->Arg(0)->Arg(1)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(FromThePlan)->Arg(0)->Arg(1)->ThreadRange(1, 8)->UseRealTime();
