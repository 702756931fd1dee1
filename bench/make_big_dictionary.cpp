// Writes a dictionary file of about BYTES bytes: ten-letter words, one per
// line with LF between them and none after the last, as the program's own
// appends leave a file. The words are pseudo-random over a to z, the same
// for the same size; every 4096th is a combination of NUMBER instead, so
// that a decode of NUMBER has matches to report.
//
// usage: make-big-dictionary BYTES FILE NUMBER

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "keypad/LetterMap.h"

using keypad::GetLetterGroup;

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15ULL;

std::uint64_t NextRandom() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-big-dictionary BYTES FILE NUMBER\n");
        return 2;
    }
    const std::uint64_t bytes = std::strtoull(argv[1], nullptr, 10);
    const std::string number = argv[3];
    for (char key : number) {
        if (GetLetterGroup(key).empty()) {
            std::fprintf(stderr, "make-big-dictionary: %s has a key without letters\n", argv[3]);
            return 2;
        }
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::string line;
    bool ok = true;
    for (std::uint64_t written = 0, n = 0; ok && written < bytes; ++n) {
        line.clear();
        if (n > 0) line += '\n';
        if (n % 4096 == 4095) {
            for (char key : number) {
                std::string_view group = GetLetterGroup(key);
                line += group[NextRandom() % group.size()];
            }
        } else {
            for (int i = 0; i < 10; ++i) line += static_cast<char>('a' + NextRandom() % 26);
        }
        ok = std::fwrite(line.data(), 1, line.size(), out) == line.size();
        written += line.size();
    }
    if (std::fclose(out) != 0) ok = false;
    if (!ok) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
