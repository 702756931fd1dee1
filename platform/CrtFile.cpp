/*
 * Buffers a file in one direction, chosen at Open, with the same members serving both. While
 * reading, the bytes from pos_ to end_ wait to be taken and Fill adds more behind them; while
 * writing, the bytes up to end_ wait for FlushBuffer. Line ends are translated on the way out of
 * the buffer in GetC, but on the way into it in Write. Errors are kept in flags that later calls
 * and Close consult.
 */
#include "platform/CrtFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstring>

#include "platform/FileDescriptor.h"
#include "platform/FileName.h"
#include "util/ByteSearch.h"

namespace platform {

namespace {
constexpr char kEndOfText = 0x1A;
}

std::unique_ptr<CrtFile> CrtFile::Open(std::string_view name, std::string_view mode) {
    if (mode.empty() || (mode[0] != 'r' && mode[0] != 'w')) return nullptr;
    bool writing = mode[0] == 'w';
    bool text = true;
    // Any 'b' makes the file binary; other letters, such as the '+' of "r+", are refused before a
    // file is opened or emptied.
    for (char c : mode.substr(1)) {
        if (c == 'b') {
            text = false;
        } else if (c != 't') {
            return nullptr;
        }
    }
    int flags = writing ? (O_WRONLY | O_CREAT | O_TRUNC) : O_RDONLY;
    int fd = platform::OpenNamedFile(name, flags);
    if (fd < 0) return nullptr;
    return std::unique_ptr<CrtFile>(new CrtFile(fd, text, writing));
}

CrtFile::CrtFile(int fd, bool text, bool writing)
    : fd_(fd),
      text_(text),
      writing_(writing),
      buffer_(std::make_unique_for_overwrite<char[]>(kSmallBufferSize)) {}

CrtFile::~CrtFile() { Close(); }

bool CrtFile::Fill() {
    if (writing_ || atEnd_ || readFailed_ || fd_ < 0) return false;
    // Moves the untaken bytes to the front to make room; base_ grows by what pos_ loses, so Tell
    // gives the same offset before and after. Views from Buffered() no longer hold after this.
    if (pos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
        base_ += pos_;
        end_ -= pos_;
        pos_ = 0;
    }
    if (capacity_ < kBufferSize && (end_ == capacity_ || fills_ >= kSmallFills)) Enlarge();
    // Still full after the chance to grow, so the buffer holds kBufferSize untaken bytes; neither
    // atEnd_ nor readFailed_ is set, and the caller must Consume before more can come.
    if (end_ == capacity_) return false;
    ++fills_;
    long got = platform::ReadSome(fd_, buffer_.get() + end_, capacity_ - end_);
    if (got < 0) {
        readFailed_ = true;
        return false;
    }
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    char* fresh = buffer_.get() + end_;
    if (text_) {
        // Only the fresh bytes are searched, as older ones were searched when they came. The 0x1A
        // and what follows it are left out of end_, and atEnd_ stops further reads. When it is the
        // first fresh byte, nothing was added and the result is false.
        if (const void* stop = std::memchr(fresh, kEndOfText, static_cast<std::size_t>(got))) {
            got = static_cast<const char*>(stop) - fresh;
            atEnd_ = true;
        }
    }
    end_ += static_cast<std::size_t>(got);
    return got > 0;
}

void CrtFile::Enlarge() {
    auto larger = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    capacity_ = kBufferSize;
}

int CrtFile::GetC() {
    if (writing_) return kEof;
    if (pos_ == end_ && !Fill()) return kEof;
    unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
    if (text_ && c == '\r') {
        // The CR may be the last byte buffered, so its partner is fetched before deciding. Fill
        // may move or replace the buffer, which is why `c` was copied out first and pos_ is read
        // anew. If nothing comes, the CR stands alone and is returned as it is.
        if (pos_ == end_) Fill();
        if (pos_ < end_ && buffer_[pos_] == '\n') {
            ++pos_;
            return '\n';
        }
    }
    return c;
}

char* CrtFile::Gets(char* buffer, int n) {
    if (n <= 0) return nullptr;
    int count = 0;
    while (count < n - 1) {
        int c = GetC();
        if (c == kEof) break;
        buffer[count++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    // A read error gives null even when characters were already stored; those are then left
    // without a terminator.
    if (count == 0 || readFailed_) return nullptr;
    buffer[count] = '\0';
    return buffer;
}

bool CrtFile::Seek(std::uint64_t offset) {
    if (writing_ || fd_ < 0) return false;
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    // Drops the bytes read ahead and sets base_ to the new place, so that Tell gives `offset` at
    // once.
    pos_ = end_ = 0;
    base_ = offset;
    atEnd_ = false;
    readFailed_ = false;
    return true;
}

void CrtFile::Rewind() {
    if (writing_) {
        // Pending bytes belong at the old position, so they go out before it moves.
        FlushBuffer();
        if (fd_ >= 0) ::lseek(fd_, 0, SEEK_SET);
        return;
    }
    Seek(0);
}

bool CrtFile::FlushBuffer() {
    // For a file being read, end_ counts bytes read, not bytes owed, so nothing may be written
    // here; Close relies on this.
    if (!writing_ || end_ == 0) return !writeFailed_;
    if (!writeFailed_ && !platform::WriteAll(fd_, buffer_.get(), end_)) writeFailed_ = true;
    // Emptied even after a failure: those bytes are given up, and writeFailed_ keeps the loss on
    // record.
    end_ = 0;
    return !writeFailed_;
}

namespace {

// Copies `size` bytes of text to `out`, each '\n' as CR LF; returns the end
// of what it wrote, at most 2 * size bytes on. Eight bytes at a time: each
// is stored whole, and where it holds a '\n' the copy goes on after it.
char* TranslateLineEnds(const char* data, std::size_t size, char* out) {
    const char* end = data + size;
    while (end - data >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data, sizeof word);
        std::memcpy(out, &word, sizeof word);
        std::uint64_t hits = util::ByteHits(util::LoadLittleEndian(data), '\n');
        if (hits == 0) {
            data += 8;
            out += 8;
            continue;
        }
        // The lowest hit is the first '\n' in memory order. For "ab\ncdefg" `before` is 2: "ab"
        // stays, CR LF overwrites what was stored after it, and `data` moves on by 3 to "cdefg".
        std::size_t before = static_cast<std::size_t>(std::countr_zero(hits)) / 8;
        out += before;
        *out++ = '\r';
        *out++ = '\n';
        data += before + 1;
    }
    for (; data < end; ++data) {
        if (*data == '\n') *out++ = '\r';
        *out++ = *data;
    }
    return out;
}

}  // namespace

bool CrtFile::Write(const char* data, std::size_t size) {
    if (!writing_ || writeFailed_) return false;
    while (size > 0) {
        std::size_t room = capacity_ - end_;
        // In text mode a single '\n' needs two bytes, so one free byte counts as full. The flush
        // comes before Enlarge, which then has no bytes to copy.
        if (room < 2) {
            if (!FlushBuffer()) return false;
            if (capacity_ < kBufferSize && ++fills_ >= kSmallFills) Enlarge();
            continue;
        }
        if (!text_) {
            std::size_t n = size < room ? size : room;
            std::memcpy(buffer_.get() + end_, data, n);
            end_ += n;
            data += n;
            size -= n;
            continue;
        }
        // Each byte takes at most two in the buffer; the eight-byte stores of
        // the translation stay within that too.
        std::size_t n = size < room / 2 ? size : room / 2;
        char* out = buffer_.get() + end_;
        end_ += static_cast<std::size_t>(TranslateLineEnds(data, n, out) - out);
        data += n;
        size -= n;
    }
    return true;
}

bool CrtFile::PutC(int c) {
    char byte = static_cast<char>(c);
    return Write(&byte, 1);
}

bool CrtFile::PutS(std::string_view text) { return Write(text.data(), text.size()); }

bool CrtFile::Close() {
    // A repeated Close reports the outcome again; line by line below, a failed flush or close is
    // stored in writeFailed_ for this.
    if (fd_ < 0) return !writeFailed_ && !readFailed_;
    bool ok = FlushBuffer();
    if (!platform::CloseFile(fd_)) ok = false;
    fd_ = -1;
    if (writing_) writeFailed_ = !ok;
    return ok && !readFailed_;
}

}  // namespace platform
