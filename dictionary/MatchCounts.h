#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// How many times the dictionary holds each combination of a number. Nearly
// every count is 0 or 1, so each takes one byte; a word met more than 255
// times keeps the rest of its count in a side table. For ten digits that is
// 1 MiB instead of the 8 MiB of a 64-bit count each.
class MatchCounts {
  public:
    explicit MatchCounts(std::uint64_t size) : small_(size) {}

    void Add(std::uint64_t index) {
        std::uint8_t& count = small_[index];
        if (count < kSmallMax) {
            ++count;
        } else {
            ++extra_[index];
        }
    }

    std::uint64_t Count(std::uint64_t index) const {
        std::uint64_t count = small_[index];
        if (count == kSmallMax) {
            auto it = extra_.find(index);
            if (it != extra_.end()) count += it->second;
        }
        return count;
    }

    // The first index from `from` on whose count is not 0, or size() when
    // none is; skips zero counts eight at a time.
    std::uint64_t NextCounted(std::uint64_t from) const;

    std::uint64_t size() const { return small_.size(); }

  private:
    static constexpr std::uint8_t kSmallMax = 255;
    std::vector<std::uint8_t> small_;
    std::unordered_map<std::uint64_t, std::uint64_t> extra_;
};
