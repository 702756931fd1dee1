/*
 * Keeps a block of lines in an open-addressed hash table with linear probing. Add records each
 * line it takes in lines_, while Insert gives equal short lines one shared entry whose bytes lie
 * in arena_. FindShort then leads a dictionary word to that entry so that the caller can raise its
 * count, and Clear empties the block for refilling without giving up its memory.
 */
#include "dictionary/CombinationBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace dictionary {

// Twice as many slots as lines, rounded up to a power of two, leaves a free slot for probes to
// stop at and lets a mask replace the modulo: 131072 lines get 262144 slots.
CombinationBlock::CombinationBlock(std::size_t maxLines, std::size_t arenaBytes)
    : maxLines_(std::min(maxLines, kMaxLines)),
      arena_(arenaBytes),
      slots_(std::bit_ceil(maxLines_ * 2)) {
    entries_.reserve(maxLines);
    lines_.reserve(maxLines);
}

void CombinationBlock::Clear() {
    arenaUsed_ = 0;
    entries_.clear();
    lines_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
    minLength_ = UINT64_MAX;
    maxLength_ = 0;
    longLines_ = false;
}

std::uint64_t CombinationBlock::ShortHash(std::string_view word) {
    const char* p = word.data();
    std::size_t n = word.size();
    // The length goes into the hash because the tail is padded with zeros: without it, a word and
    // the same word plus a zero byte could collide.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    while (n >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        h = (h ^ v) * 0xC4CEB9FE1A85EC53ULL;
    }
    // Spreads the bits once more, since the low ones choose the slot and the top 14 become its
    // tag.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}

bool CombinationBlock::Add(std::string_view word, std::uint64_t length, std::uint64_t hash,
                           std::uint64_t fileOffset) {
    if (lines_.size() >= maxLines_) return false;
    bool isLong = length > kShortLength;
    if (!isLong) {
        if (arenaUsed_ + length > arena_.size()) return false;
        hash = ShortHash(word);
    }
    std::size_t index = Insert(word, length, hash, fileOffset, isLong);
    lines_.push_back(static_cast<std::uint32_t>(index));
    minLength_ = std::min(minLength_, length);
    maxLength_ = std::max(maxLength_, length);
    longLines_ = longLines_ || isLong;
    return true;
}

std::size_t CombinationBlock::Insert(std::string_view word, std::uint64_t length,
                                     std::uint64_t hash, std::uint64_t fileOffset, bool isLong) {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Probe(hash);; i = (i + 1) & mask) {
        std::uint32_t slot = slots_[i];
        if (slot == 0) {
            Entry entry{hash, length, isLong ? fileOffset : arenaUsed_, 0};
            if (!isLong) {
                std::memcpy(arena_.data() + arenaUsed_, word.data(), word.size());
                arenaUsed_ += word.size();
            }
            entries_.push_back(entry);
            // The size after the push is the index plus 1, so the first entry stores 1 and no used
            // slot looks free.
            slots_[i] = Tag(hash) | static_cast<std::uint32_t>(entries_.size());
            return entries_.size() - 1;
        }
        // A long line repeated in the file gets an entry per occurrence: telling
        // two long lines apart would take a read of both.
        if (isLong || TagOf(slot) != Tag(hash)) continue;
        // The length is compared before the bytes: a long entry's where is a file offset and must
        // not be used to index arena_.
        const Entry& entry = entries_[IndexOf(slot)];
        if (entry.hash == hash && entry.length == length &&
            std::memcmp(arena_.data() + entry.where, word.data(), word.size()) == 0) {
            return IndexOf(slot);
        }
    }
}

CombinationBlock::Entry* CombinationBlock::FindShort(std::string_view word) {
    std::uint64_t hash = ShortHash(word);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Probe(hash);; i = (i + 1) & mask) {
        std::uint32_t slot = slots_[i];
        if (slot == 0) return nullptr;
        if (TagOf(slot) != Tag(hash)) continue;
        Entry& entry = entries_[IndexOf(slot)];
        if (entry.hash == hash && entry.length == word.size() && entry.length <= kShortLength &&
            std::memcmp(arena_.data() + entry.where, word.data(), word.size()) == 0) {
            return &entry;
        }
    }
}

}  // namespace dictionary
