#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace support_test {

// Random text over the bytes that matter to the line-end handling and to
// eight-byte-at-a-time scanning: LF, CR, and bytes one bit away from LF
// (0x0B right after a LF fools a scan that lets bytes borrow from each
// other). 0x1A, which ends the text on reading, only when asked for.
inline std::string RandomText(std::mt19937& random, std::size_t size, bool endOfText = true) {
    static const char kBytes[] = {'\n',   '\r',   '\x0B', '\x8A', '\x0A',
                                  '\x00', '\xFF', '\x09', 'a',    '\x1A'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kBytes - (endOfText ? 1 : 2));
    std::uniform_int_distribution<int> runLength(0, 20);
    std::string text;
    while (text.size() < size) {
        // Runs of plain letters, so that line ends fall at every offset of a word.
        text.append(static_cast<std::size_t>(runLength(random)), 'q');
        text += kBytes[pick(random)];
    }
    text.resize(size);
    return text;
}

}  // namespace support_test
