#pragma once

#include <cstdio>
#include <string_view>

namespace cli {

// Writes status text to a stream, either byte for byte or with each CR LF
// pair turned into a plain line end, also when the pair is split between
// two pieces, and the text in the locale's character set (LocaleText.h).
class LineEndWriter {
  public:
    LineEndWriter(std::FILE* out, bool raw) : out_(out), raw_(raw) {}

    void Write(std::string_view piece);
    // Writes what is still held back, then `tail`; flushes. Returns true iff
    // every byte reached the stream.
    bool Finish(std::string_view tail);

  private:
    void Put(std::string_view bytes);

    std::FILE* out_;
    bool raw_;
    bool pendingCr_ = false;
    bool failed_ = false;
};

}  // namespace cli
