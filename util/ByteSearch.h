#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Finding one byte value in text whose lines are short. memchr is fastest
// over long spans but pays a fixed cost per call that dwarfs a word of ten
// letters; these look at eight bytes at a time inline, then leave long spans
// to memchr.
namespace util {

// Bit 7 of each byte of the result is set where `word` holds `byte`, exact
// for the lowest such byte (bytes above it may show false hits).
constexpr std::uint64_t ByteHits(std::uint64_t word, unsigned char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::uint64_t x = word ^ (kOnes * byte);
    return (x - kOnes) & ~x & kHighs;
}

// Reads eight bytes in memory order as a little-endian number, so that the
// lowest set bit of ByteHits names the first hit.
inline std::uint64_t LoadLittleEndian(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Bit i set where p[i] == byte, for the 64 bytes from p. Exact: no byte
// borrows from its neighbour. One mask finds every line end in 64 bytes, so
// consecutive lines need no load that waits for the previous line's end.
inline std::uint64_t ByteMask64(const char* p, char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kGather = 0x0102040810204080ULL;  // bit 7 of byte i to bit 56 + i
    std::uint64_t mask = 0;
    for (int w = 0; w < 8; ++w) {
        std::uint64_t x = LoadLittleEndian(p + 8 * w) ^ (kOnes * static_cast<unsigned char>(byte));
        std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);  // 0x80 in each zero byte
        mask |= (((zero >> 7) * kGather) >> 56) << (8 * w);
    }
    return mask;
}

// The first `byte` in [p, end), or null.
inline const char* FindByte(const char* p, const char* end, char byte) {
    // Inline for the first 32 bytes, where short lines end.
    for (int i = 0; i < 4 && end - p >= 8; ++i, p += 8) {
        if (std::uint64_t hits = ByteHits(LoadLittleEndian(p), static_cast<unsigned char>(byte))) {
            return p + std::countr_zero(hits) / 8;
        }
    }
    if (end - p >= 8)
        return static_cast<const char*>(std::memchr(p, byte, static_cast<std::size_t>(end - p)));
    for (; p < end; ++p) {
        if (*p == byte) return p;
    }
    return nullptr;
}

}  // namespace util
