// Placing a number alone, in process: asked of the phone-number library
// one by one, and from its plan, on one thread and on several. Each
// iteration places one of 20,000 random toll-free numbers.
//
//   placement-benchmark [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "phonewords/NumberPlan.h"
#include "phonewords/NumberPlanCache.h"

namespace {

const std::vector<phonewords::PhoneInput>& Numbers() {
    static const std::vector<phonewords::PhoneInput> numbers = [] {
        std::mt19937 random(20261224);
        std::vector<phonewords::PhoneInput> out(20000);
        for (phonewords::PhoneInput& input : out) {
            std::string text = "1800";
            for (int i = 0; i < 7; ++i) text += static_cast<char>('2' + random() % 8);
            phonewords::ParsePhoneInput(text, input);
        }
        return out;
    }();
    return numbers;
}

void AskedOfTheLibrary(benchmark::State& state) {
    const auto& numbers = Numbers();
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        benchmark::DoNotOptimize(phonewords::AskLibrary(numbers[i++ % numbers.size()], "US"));
    }
}

void FromThePlan(benchmark::State& state) {
    const auto& numbers = Numbers();
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        benchmark::DoNotOptimize(phonewords::PlaceNumber(numbers[i++ % numbers.size()], "US"));
    }
}

}  // namespace

BENCHMARK(AskedOfTheLibrary)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(FromThePlan)->ThreadRange(1, 8)->UseRealTime();
