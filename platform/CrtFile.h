#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

// The C runtime's buffered files, with its text mode's CR LF line ends.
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

    // The read-ahead buffer, for readers that scan text faster than GetC
    // can hand it over (the dictionary's line reader). For reading only: a
    // file open for writing has nothing buffered and never fills.
    //
    // The bytes read ahead and not taken yet, as they lie in the file except
    // that in text mode the text ends before a 0x1A: CR LF pairs are still
    // two bytes. Valid until the next Fill, Seek, Rewind or other read.
    std::string_view Buffered() const {
        return writing_ ? std::string_view() : std::string_view(buffer_.get() + pos_, end_ - pos_);
    }
    // Takes `count` bytes of Buffered(). REQUIRES: count <= Buffered().size().
    void Consume(std::size_t count) { pos_ += count; }
    // Reads more bytes after those buffered, which keep their order at the
    // front of Buffered(). Returns false when none came: at the end of the
    // text (AtEnd), on a read error (ReadFailed), or when Buffered() holds
    // kBufferSize bytes already.
    bool Fill();
    // True iff no more bytes come: the end of the file or a 0x1A was met.
    bool AtEnd() const { return atEnd_; }
    bool IsText() const { return text_; }
    bool IsReading() const { return !writing_; }  // opened with "r"
    // The offset in the file of Buffered()'s first byte.
    std::uint64_t Tell() const { return base_ + pos_; }
    // fseek from the start, for reading: moves to `offset` and clears the
    // end-of-file and error states. Returns false when the file cannot seek.
    bool Seek(std::uint64_t offset);

    // The size of the read buffer once grown: Buffered() never holds more.
    static constexpr std::size_t kBufferSize = 128 * 1024;
    // A file starts with a buffer this small and moves to kBufferSize after
    // kSmallFills reads or flushes, or at once for a line that does not fit.
    // Small and middling files then reuse a few pages instead of touching a
    // fresh page per 4 KiB, while large ones still move 128 KiB per call.
    static constexpr std::size_t kSmallBufferSize = 16 * 1024;
    static constexpr unsigned kSmallFills = kBufferSize / kSmallBufferSize;

  private:
    CrtFile(int fd, bool text, bool writing);
    void Enlarge();  // moves the bytes held to a buffer of kBufferSize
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

}  // namespace platform
