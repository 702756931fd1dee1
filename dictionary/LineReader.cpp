#include "dictionary/LineReader.h"

#include <cstring>

namespace dictionary {

std::uint64_t LineReader::LongLineHash(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

LineReader::Result LineReader::ReadAcrossFills(Line& line, bool hashLongLines) {
    if (!file_.IsReading()) return Result::kError;
    if (file_.Buffered().empty() && !file_.Fill()) {
        return file_.ReadFailed() ? Result::kError : Result::kEnd;
    }

    const bool text = file_.IsText();
    line.offset = file_.Tell();
    std::size_t scanned = 0;  // bytes at the front of the buffer without a '\n'
    for (;;) {
        std::string_view buffered = file_.Buffered();
        const char* begin = buffered.data();
        if (const char* lf = util::FindByte(begin + scanned, begin + buffered.size(), '\n')) {
            std::size_t at = static_cast<std::size_t>(lf - begin);
            line.word = buffered.substr(0, WordEnd(text, begin, at));
            line.length = line.word.size();
            line.held = true;
            file_.Consume(at + 1);
            return Result::kLine;
        }
        scanned = buffered.size();
        if (file_.Fill()) continue;
        if (file_.ReadFailed()) return Result::kError;
        if (file_.AtEnd()) {
            line.word = file_.Buffered();  // Fill may have moved the bytes
            line.length = line.word.size();
            line.held = true;
            file_.Consume(line.word.size());
            return Result::kLine;
        }
        break;  // the buffer is full and holds no line end: a long line
    }

    // A line longer than the buffer: count (and hash) its bytes as they go by.
    // A CR at the end of a piece waits for the next byte to tell whether it
    // belongs to a CR LF pair.
    line.held = false;
    line.word = {};
    line.length = 0;
    line.hash = kLongLineHashSeed;
    for (;;) {
        std::string_view buffered = file_.Buffered();
        const void* found = std::memchr(buffered.data(), '\n', buffered.size());
        bool complete = found != nullptr;
        std::size_t stop =
            complete ? static_cast<std::size_t>(static_cast<const char*>(found) - buffered.data())
                     : buffered.size();
        std::size_t pieceEnd = stop;
        if (text && pieceEnd > 0 && buffered[pieceEnd - 1] == '\r' &&
            (complete || !file_.AtEnd())) {
            --pieceEnd;  // CR before LF is dropped; a CR at a fill boundary waits
        }
        std::string_view piece = buffered.substr(0, pieceEnd);
        line.length += piece.size();
        if (hashLongLines) line.hash = LongLineHash(line.hash, piece);
        if (complete) {
            file_.Consume(stop + 1);
            return Result::kLine;
        }
        file_.Consume(pieceEnd);
        if (!file_.Fill()) {
            if (file_.ReadFailed()) return Result::kError;
            // The end of the text: what is left (a lone CR at most) ends the word.
            std::string_view rest = file_.Buffered();
            line.length += rest.size();
            if (hashLongLines) line.hash = LongLineHash(line.hash, rest);
            file_.Consume(rest.size());
            return Result::kLine;
        }
    }
}

}  // namespace dictionary
