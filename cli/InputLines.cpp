#include "cli/InputLines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool InputLines::Next(std::string_view& line) {
    for (;;) {
        const char* begin = buffer_.data() + start_;
        if (const void* newline = std::memchr(begin, '\n', end_ - start_)) {
            std::size_t length =
                static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
            line = std::string_view(begin, length);
            start_ += length + 1;
            return true;
        }
        if (ended_) {
            if (start_ == end_) return false;
            line = std::string_view(begin, end_ - start_);
            start_ = end_;
            return true;
        }
        // Keep the part line at the front, and make room for more.
        std::memmove(buffer_.data(), begin, end_ - start_);
        end_ -= start_;
        start_ = 0;
        if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
        ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
        } else if (got == 0 || errno != EINTR) {
            ended_ = true;
        }
    }
}

bool InputLines::Ready() const {
    return ended_ || std::memchr(buffer_.data() + start_, '\n', end_ - start_) != nullptr;
}
