/*
 * Splits a descriptor's bytes into lines within one buffer of fixed size, where start_ and end_
 * bound the unread part. Next looks there for a newline and calls Fill when it needs more, which
 * moves the rest to the front and reads in behind it. The views handed out point into the buffer
 * or cut_, which is why a later call can overwrite them.
 */
#include "cli/InputLines.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cli {

// Twice maxLength leaves room behind a kept part line, so read is not asked for zero bytes, whose
// answer would pass for the end.
InputLines::InputLines(int fd, std::size_t maxLength)
    : fd_(fd), maxLength_(maxLength), buffer_(std::max<std::size_t>(1 << 16, 2 * maxLength)) {}

bool InputLines::Next(std::string_view& line) {
    bool cutting = false;
    lastCut_ = false;
    for (;;) {
        const char* begin = buffer_.data() + start_;
        const void* newline = std::memchr(begin, '\n', end_ - start_);
        std::size_t length =
            newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin)
                    : end_ - start_;
        if (cutting) {
            // Past the first maxLength bytes: skip to the line's end.
            start_ += newline ? length + 1 : length;
            if (newline || ended_) {
                line = cut_;
                lastCut_ = true;
                return true;
            }
        } else if (length > maxLength_) {
            // Copied, since Fill will overwrite the buffer: with maxLength 4, "abcdefg" gives
            // "abcd" and "efg" is skipped.
            cut_.assign(begin, maxLength_);
            start_ += maxLength_;
            cutting = true;
            continue;
        } else if (newline) {
            line = std::string_view(begin, length);
            start_ += length + 1;
            return true;
        } else if (ended_) {
            // Input ending in a newline yields no extra empty line.
            if (start_ == end_) return false;
            line = std::string_view(begin, length);
            start_ = end_;
            return true;
        }
        Fill();
    }
}

void InputLines::Fill() {
    // The part line at the front (at most maxLength bytes), then more.
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return;
        }
        if (got == 0 || errno != EINTR) {
            ended_ = true;
            return;
        }
    }
}

bool InputLines::Ready() const {
    return ended_ || std::memchr(buffer_.data() + start_, '\n', end_ - start_) != nullptr;
}

}  // namespace cli
