#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSearch.h"

// The C runtime's buffered files, with the line ends of the platform the
// program was written for.
//
// Text mode ("wt", "rt"): every '\n' written reaches the disk as CR LF; on
// reading, a CR LF pair reads as '\n', a lone CR stays as it is, and a byte
// 0x1A ends the text. Binary mode ("rb", "wb") passes every byte. Pairs that
// straddle two buffer fills are translated like any other.
//
// Names are resolved without regard to letter case (platform::ResolveFileName)
// and only regular files open. Write errors are sticky: Close reports whether
// every byte written, the final flush and the close itself succeeded.
class CrtFile {
  public:
    static constexpr int kEof = -1;

    // fopen: `mode` is "r" or "w", optionally followed by "t" (the default)
    // or "b". "w" creates the file or empties an existing one. Returns null
    // when the file cannot be opened.
    static std::unique_ptr<CrtFile> Open(std::string_view name, std::string_view mode);

    ~CrtFile();
    CrtFile(const CrtFile&) = delete;
    CrtFile& operator=(const CrtFile&) = delete;

    // fgetc: the next character, or kEof at the end of the text or on error.
    int GetC();
    // fgets: reads at most n - 1 characters, stopping after a '\n' (kept),
    // and terminates them with a zero byte. Returns null if nothing was read.
    char* Gets(char* buffer, int n);
    // fputc / fputs / fwrite: return false once a write has failed.
    bool PutC(int c);
    bool PutS(std::string_view text);
    bool Write(const char* data, std::size_t size);
    // rewind: back to the start, end-of-file state cleared.
    void Rewind();
    // fclose: flushes and closes; true iff nothing written was lost.
    bool Close();

    // True iff a read hit an error (not the end of the text).
    bool ReadFailed() const { return readFailed_; }

    // One line of text as the line reader hands it over.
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
    enum class LineResult { kLine, kEnd, kError };

    // Reads one whole line, however long, with the translation of the mode:
    // the bytes up to the next '\n', or up to the end for a last line without
    // one. Memory stays at the size of the buffer.
    LineResult ReadLine(Line& line, bool hashLongLines) {
        // Most lines lie whole in the buffer: those are cut out here, inline.
        const char* lf = writing_
                             ? nullptr
                             : platform::FindByte(buffer_.get() + pos_, buffer_.get() + end_, '\n');
        if (lf) {
            std::size_t at = static_cast<std::size_t>(lf - buffer_.get());
            std::size_t wordEnd = (text_ && at > pos_ && buffer_[at - 1] == '\r') ? at - 1 : at;
            line.word = std::string_view(buffer_.get() + pos_, wordEnd - pos_);
            line.length = line.word.size();
            line.offset = base_ + pos_;
            line.held = true;
            pos_ = at + 1;
            return LineResult::kLine;
        }
        return ReadLineAcrossFills(line, hashLongLines);
    }

    // Reads the lines from here to the end of the text, as ReadLine would,
    // and calls visit(word, held) for each: `held` is false, and `word`
    // empty, for a line longer than the buffer. For a pass over a whole file
    // this beats a ReadLine per line: the position stays in a register and
    // no Line is filled. `visit` returns false to stop. Returns kEnd at the
    // end of the text, kError when a read fails, kLine when `visit` stopped.
    template <typename Visit>
    LineResult ForEachLine(Visit&& visit) {
        if (writing_) return LineResult::kError;
        Line line;
        for (;;) {
            const char* base = buffer_.get();
            const char* end = base + end_;
            std::size_t pos = pos_;
            // The line ending at `at`; false when `visit` asks to stop.
            auto take = [&](std::size_t at) {
                std::size_t wordEnd = (text_ && at > pos && base[at - 1] == '\r') ? at - 1 : at;
                std::string_view word(base + pos, wordEnd - pos);
                pos = at + 1;
                if (visit(word, true)) return true;
                pos_ = pos;
                return false;
            };
            // Whole 64-byte blocks by their mask of line ends, the rest line by line.
            const char* block = base + pos;
            for (; end - block >= 64; block += 64) {
                std::size_t offset = static_cast<std::size_t>(block - base);
                for (std::uint64_t ends = platform::ByteMask64(block, '\n'); ends != 0;
                     ends &= ends - 1) {
                    if (!take(offset + static_cast<std::size_t>(std::countr_zero(ends)))) {
                        return LineResult::kLine;
                    }
                }
            }
            while (const char* lf = platform::FindByte(base + pos, end, '\n')) {
                if (!take(static_cast<std::size_t>(lf - base))) return LineResult::kLine;
            }
            pos_ = pos;
            LineResult result = ReadLineAcrossFills(line, false);
            if (result != LineResult::kLine) return result;
            if (!visit(line.held ? line.word : std::string_view(), line.held))
                return LineResult::kLine;
        }
    }

    // Moves to `offset` in the file, where a line starts, for reading.
    bool SeekTo(std::uint64_t offset);

    // The size of the read buffer: lines up to this long are held.
    static constexpr std::size_t kBufferSize = 128 * 1024;
    // A file starts with a buffer this small and moves to kBufferSize after
    // kSmallFills reads or flushes, or at once for a line that does not fit.
    // Small and middling files then reuse a few pages instead of touching a
    // fresh page per 4 KiB, while large ones still move 128 KiB per call.
    static constexpr std::size_t kSmallBufferSize = 16 * 1024;
    static constexpr unsigned kSmallFills = kBufferSize / kSmallBufferSize;

    // A hash of bytes that gives the same value whether the bytes come in
    // one piece or in many (FNV-1a, 64 bits).
    static constexpr std::uint64_t kLongLineHashSeed = 0xcbf29ce484222325ULL;
    static std::uint64_t LongLineHash(std::uint64_t hash, std::string_view bytes);

  private:
    CrtFile(int fd, bool text, bool writing);
    bool Fill();     // reads more bytes after end_; false when none came
    void Enlarge();  // moves the bytes held to a buffer of kBufferSize
    LineResult ReadLineAcrossFills(Line& line, bool hashLongLines);
    bool FlushBuffer();

    int fd_;
    bool text_;
    bool writing_;
    // Left uninitialised: a small file touches only the pages it fills.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = kSmallBufferSize;
    unsigned fills_ = 0;      // reads, or flushes of a full buffer, so far
    std::size_t pos_ = 0;     // next byte to read
    std::size_t end_ = 0;     // end of valid bytes (read) or of pending bytes (write)
    std::uint64_t base_ = 0;  // file offset of buffer_[0] while reading
    bool atEnd_ = false;      // no more bytes: end of file or 0x1A seen
    bool readFailed_ = false;
    bool writeFailed_ = false;
};
