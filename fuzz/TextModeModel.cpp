/*
 * Models text-mode file input and output on strings in memory, with no buffer. ModelRead turns
 * disk bytes into text with a file offset for each character, and ModelLines splits that result
 * and carries the offsets over. ModelGets and ModelTextWrite work on plain strings.
 */
#include "fuzz/TextModeModel.h"

namespace fuzzing {

ModelText ModelRead(std::string_view file, bool text) {
    ModelText read;
    read.text.reserve(file.size());
    read.offsets.reserve(file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (text && file[i] == 0x1A) break;
        // A CR with no LF right after it is kept as it is. The LF of a pair takes the CR's offset,
        // so "a\r\nb" gives offsets 0, 1 and 3.
        if (text && file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            read.text += '\n';
            read.offsets.push_back(i);
            ++i;
            continue;
        }
        read.text += file[i];
        read.offsets.push_back(i);
    }
    return read;
}

std::vector<ModelLine> ModelLines(const ModelText& read) {
    std::vector<ModelLine> lines;
    std::size_t start = 0;
    while (start < read.text.size()) {
        std::size_t end = read.text.find('\n', start);
        if (end == std::string::npos) end = read.text.size();
        lines.push_back({read.text.substr(start, end - start), read.offsets[start]});
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ModelGets(std::string_view text, int n) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    // With n of 1 or less a piece could take no character and the loop would never advance, so no
    // pieces are returned.
    while (at < text.size() && n > 1) {
        std::string piece;
        while (at < text.size() && piece.size() < static_cast<std::size_t>(n - 1)) {
            piece += text[at++];
            if (piece.back() == '\n') break;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

std::string ModelTextWrite(std::string_view bytes) {
    std::string disk;
    for (char c : bytes) {
        if (c == '\n') disk += '\r';
        disk += c;
    }
    return disk;
}

}  // namespace fuzzing
