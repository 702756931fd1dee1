#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The lines of a file descriptor, read with read(2) into a buffer of its
// own, so that a reader can tell whether the next line is already there or
// must be waited for. A line is everything up to a '\n' (which is left
// out), or the rest before the end; a read error ends the input, as it
// ends getline. A line longer than `maxLength` bytes is handed out as its
// first maxLength bytes and the rest is read past: memory stays bounded,
// and every byte is looked at once, however long the line.
class InputLines {
  public:
    InputLines(int fd, std::size_t maxLength);

    // The next line, valid until the next call; false at the end.
    bool Next(std::string_view& line);

    // True iff Next would return without reading: a whole line, or the end,
    // is already in the buffer.
    bool Ready() const;

    // True iff the line Next handed out last was cut to maxLength bytes.
    bool Cut() const { return lastCut_; }

  private:
    // Reads more after the bytes not yet handed out, or marks the end.
    void Fill();

    int fd_;
    std::size_t maxLength_;
    std::vector<char> buffer_;
    std::size_t start_ = 0, end_ = 0;  // the bytes not yet handed out
    bool ended_ = false;
    std::string cut_;  // the first bytes of a long line whose rest is read past
    bool lastCut_ = false;
};

}  // namespace cli
