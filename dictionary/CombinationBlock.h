#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dictionary {

// A bounded block of lines from the combinations file, in file order, with
// a count for each distinct line. The matcher fills a block, counts every
// dictionary line equal to one of its lines, then writes the block's lines
// in order, each as often as it was counted. Memory is fixed at
// construction, whatever the files hold.
//
// Lines up to kShortLength bytes are kept whole. Longer lines, which only an
// odd combinations file has, are kept as their length, a hash and their
// offset in the file; the caller confirms such a match by reading the bytes.
class CombinationBlock {
  public:
    static constexpr std::size_t kShortLength = 1024;

    struct Entry {
        std::uint64_t hash;
        std::uint64_t length;
        std::uint64_t where;  // offset in the arena (short) or in the file (long)
        std::uint64_t count;
    };

    // At most kMaxLines lines a block, whatever `maxLines` asks.
    static constexpr std::size_t kMaxLines = (1u << 18) - 2;
    CombinationBlock(std::size_t maxLines, std::size_t arenaBytes);

    void Clear();
    // Adds the next combination. `hash` is LongLineHash of a long line.
    // Returns false, adding nothing, when the block is full.
    bool Add(std::string_view word, std::uint64_t length, std::uint64_t hash,
             std::uint64_t fileOffset);

    bool empty() const { return lines_.empty(); }
    bool HasLongLines() const { return longLines_; }
    // False when no line of the block has this length.
    bool MayHold(std::uint64_t length) const {
        return length >= minLength_ && length <= maxLength_;
    }

    // The short entry equal to `word`, or null.
    Entry* FindShort(std::string_view word);
    // Calls `visit(entry)` for each long entry with this length and hash;
    // stops early when it returns false.
    template <typename Visit>
    bool ForEachLongCandidate(std::uint64_t length, std::uint64_t hash, Visit&& visit);

    // Visits the lines in file order: visit(entry, bytes), with the bytes
    // empty for long entries.
    template <typename Visit>
    bool ForEachLine(Visit&& visit) const;

    static std::uint64_t ShortHash(std::string_view word);

  private:
    std::size_t Probe(std::uint64_t hash) const { return hash & (slots_.size() - 1); }
    std::size_t Insert(std::string_view word, std::uint64_t length, std::uint64_t hash,
                       std::uint64_t fileOffset, bool isLong);

    std::size_t maxLines_;
    std::vector<char> arena_;
    std::size_t arenaUsed_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> lines_;  // entry index of each line, in order
    // Open addressing by the hash's low bits. A slot holds the entry index
    // + 1 in its low kIndexBits (0 is free) and the hash's top bits above
    // them, so that a probe passes over other entries without reading them:
    // the entry is a cache miss, the slot next to the last one is not.
    static constexpr int kIndexBits = 18;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    std::vector<std::uint32_t> slots_;
    static std::uint32_t Tag(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> 32) & ~kIndexMask;
    }
    static std::uint32_t TagOf(std::uint32_t slot) { return slot & ~kIndexMask; }
    static std::uint32_t IndexOf(std::uint32_t slot) { return (slot & kIndexMask) - 1; }
    std::uint64_t minLength_ = UINT64_MAX;
    std::uint64_t maxLength_ = 0;
    bool longLines_ = false;
};

template <typename Visit>
bool CombinationBlock::ForEachLongCandidate(std::uint64_t length, std::uint64_t hash,
                                            Visit&& visit) {
    for (std::size_t i = Probe(hash);; i = (i + 1) & (slots_.size() - 1)) {
        std::uint32_t slot = slots_[i];
        if (slot == 0) return true;
        if (TagOf(slot) != Tag(hash)) continue;
        Entry& entry = entries_[IndexOf(slot)];
        if (entry.hash == hash && entry.length == length && !visit(entry)) return false;
    }
}

template <typename Visit>
bool CombinationBlock::ForEachLine(Visit&& visit) const {
    for (std::uint32_t index : lines_) {
        const Entry& entry = entries_[index];
        std::string_view bytes;
        if (entry.length <= kShortLength) {
            bytes = std::string_view(arena_.data() + entry.where, entry.length);
        }
        if (!visit(entry, bytes)) return false;
    }
    return true;
}

}  // namespace dictionary
