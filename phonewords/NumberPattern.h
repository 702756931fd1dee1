#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace phonewords {

// A pattern of the phone-number library's data, compiled for strings of
// digits: digits, \d, classes, groups, alternatives, the repetitions ?, *,
// + and {n,m}, and $. A match is found as the library's regular expressions
// find it: alternatives in order, repetitions greedy. Matching keeps no
// state between calls, so one pattern serves any number of threads.
class NumberPattern {
  public:
    // Nothing when the pattern uses anything else.
    static std::optional<NumberPattern> Compile(std::string_view pattern);

    // The compiled pattern as bytes, kStepBytes a step, and the pattern of
    // such bytes: what a number plan file keeps. Nothing from bytes that are
    // not a whole compiled pattern.
    static constexpr std::size_t kStepBytes = 12;
    std::string Steps() const;
    static std::optional<NumberPattern> FromSteps(std::string_view bytes);

    bool FullMatch(std::string_view digits) const;
    // How many leading digits the first match at the start takes, or
    // nothing when there is none.
    std::optional<std::size_t> Consume(std::string_view digits) const;

  private:
    enum class Op : std::uint8_t { kDigit, kSplit, kJump, kEnd, kMatch };
    struct Step {
        Op op;
        std::uint16_t digits;  // kDigit: the digits it takes, bit d for digit d
        int next;              // kSplit: tried first; kJump: where it goes
        int other;             // kSplit: tried when `next` fails
    };
    friend class NumberPatternCompiler;

    std::optional<std::size_t> Run(std::string_view digits, bool whole) const;

    std::vector<Step> steps_;
};

}  // namespace phonewords
