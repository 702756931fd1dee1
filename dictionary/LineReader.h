#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/CrtFile.h"
#include "util/ByteSearch.h"

namespace dictionary {

// Reads a text file line by line, however long its lines, straight from the
// file's read-ahead buffer: a line that lies whole in the buffer is handed
// over in place, without a copy. Lines are split as GetC's text would be at
// each '\n', in the file's mode: in text mode a CR LF pair ends a line and a
// lone CR is part of it. Memory stays at the size of the file's buffer.
class LineReader {
  public:
    explicit LineReader(platform::CrtFile& file) : file_(file) {}

    // One line as Read hands it over.
    struct Line {
        // The line's bytes without its line end. Valid until the next read,
        // and only when `held`.
        std::string_view word;
        // The full length of the word, held or not.
        std::uint64_t length = 0;
        // Offset in the file of the line's first byte.
        std::uint64_t offset = 0;
        // False for a line longer than the read buffer: its bytes went by
        // and only `length` and, when asked for, `hash` remain.
        bool held = false;
        // LongLineHash of the word; computed only for lines not held and
        // only when asked for.
        std::uint64_t hash = 0;
    };
    enum class Result { kLine, kEnd, kError };

    // Reads one whole line: the bytes up to the next '\n', or up to the end
    // for a last line without one. kError when a read fails or the file is
    // open for writing.
    Result Read(Line& line, bool hashLongLines) {
        // Most lines lie whole in the buffer: those are cut out here, inline.
        std::string_view buffered = file_.Buffered();
        const char* begin = buffered.data();
        if (const char* lf = util::FindByte(begin, begin + buffered.size(), '\n')) {
            std::size_t at = static_cast<std::size_t>(lf - begin);
            line.word = buffered.substr(0, WordEnd(file_.IsText(), begin, at));
            line.length = line.word.size();
            line.offset = file_.Tell();
            line.held = true;
            file_.Consume(at + 1);
            return Result::kLine;
        }
        return ReadAcrossFills(line, hashLongLines);
    }

    // Reads the lines from here to the end of the text, as Read would, and
    // calls visit(word, held) for each: `held` is false, and `word` empty,
    // for a line longer than the buffer. For a pass over a whole file this
    // beats a Read per line: the position stays in a register and no Line is
    // filled. `visit` returns false to stop. Returns kEnd at the end of the
    // text, kError when a read fails, kLine when `visit` stopped.
    template <typename Visit>
    Result ForEach(Visit&& visit) {
        if (!file_.IsReading()) return Result::kError;
        const bool text = file_.IsText();
        Line line;
        for (;;) {
            std::string_view buffered = file_.Buffered();
            const char* base = buffered.data();
            const char* end = base + buffered.size();
            std::size_t pos = 0;
            // The line ending at `at`; false when `visit` asks to stop.
            auto take = [&](std::size_t at) {
                std::string_view word(base + pos, WordEnd(text, base + pos, at - pos));
                pos = at + 1;
                if (visit(word, true)) return true;
                file_.Consume(pos);
                return false;
            };
            // Whole 64-byte blocks by their mask of line ends, the rest line by line.
            const char* block = base;
            for (; end - block >= 64; block += 64) {
                std::size_t offset = static_cast<std::size_t>(block - base);
                for (std::uint64_t ends = util::ByteMask64(block, '\n'); ends != 0;
                     ends &= ends - 1) {
                    if (!take(offset + static_cast<std::size_t>(std::countr_zero(ends)))) {
                        return Result::kLine;
                    }
                }
            }
            while (const char* lf = util::FindByte(base + pos, end, '\n')) {
                if (!take(static_cast<std::size_t>(lf - base))) return Result::kLine;
            }
            file_.Consume(pos);
            Result result = ReadAcrossFills(line, false);
            if (result != Result::kLine) return result;
            if (!visit(line.held ? line.word : std::string_view(), line.held)) {
                return Result::kLine;
            }
        }
    }

    // Moves to `offset` in the file, where a line starts.
    bool SeekTo(std::uint64_t offset) { return file_.Seek(offset); }

    // A hash of bytes that gives the same value whether the bytes come in
    // one piece or in many (FNV-1a, 64 bits).
    static constexpr std::uint64_t kLongLineHashSeed = 0xcbf29ce484222325ULL;
    static std::uint64_t LongLineHash(std::uint64_t hash, std::string_view bytes);

  private:
    // The length of the word in the `size` bytes at `line` before a '\n':
    // in text mode a CR right before the '\n' is part of the line end.
    static std::size_t WordEnd(bool text, const char* line, std::size_t size) {
        return (text && size > 0 && line[size - 1] == '\r') ? size - 1 : size;
    }
    // The slow half of Read: the line's end is not in the buffer yet.
    Result ReadAcrossFills(Line& line, bool hashLongLines);

    platform::CrtFile& file_;
};

}  // namespace dictionary
