#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The lines of a file descriptor, read with read(2) into a buffer of its
// own, so that a reader can tell whether the next line is already there or
// must be waited for. A line is everything up to a '\n' (which is left
// out), or the rest before the end; a read error ends the input, as it
// ends getline.
class InputLines {
  public:
    explicit InputLines(int fd) : fd_(fd), buffer_(1 << 16) {}

    // The next line, valid until the next call; false at the end.
    bool Next(std::string_view& line);

    // True iff Next would return without reading: a whole line, or the end,
    // is already in the buffer.
    bool Ready() const;

  private:
    int fd_;
    std::vector<char> buffer_;
    std::size_t start_ = 0, end_ = 0;  // the bytes not yet handed out
    bool ended_ = false;
};
