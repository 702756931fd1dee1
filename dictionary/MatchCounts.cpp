/*
 * Skips zero counts by testing eight one-byte counts as one 64-bit value, then steps bytewise to
 * the exact index or the end.
 */
#include "dictionary/MatchCounts.h"

#include <cstring>

std::uint64_t MatchCounts::NextCounted(std::uint64_t from) const {
    const std::uint64_t size = small_.size();
    const std::uint8_t* counts = small_.data();
    while (from + 8 <= size) {
        std::uint64_t eight;
        std::memcpy(&eight, counts + from, sizeof eight);
        if (eight != 0) break;
        from += 8;
    }
    while (from < size && counts[from] == 0) ++from;
    return from;
}
