/*
 * Passes text on in the locale's characters, dropping the CR of each CR LF pair, or unchanged when
 * raw. A CR that ends a piece waits in pendingCr_ until the next non-empty piece or Finish settles
 * it, so Finish must come last. A failed write is remembered in failed_ and reported only there.
 */
#include "cli/LineEndWriter.h"

#include <string>

#include "cli/LocaleText.h"

namespace cli {

void LineEndWriter::Put(std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
        failed_ = true;
    }
}

void LineEndWriter::Write(std::string_view bytes) {
    if (raw_) {
        Put(bytes);
        return;
    }
    // Most status text is ASCII and is written from where it lies.
    std::string converted;
    std::string_view piece = bytes;
    if (!cli::SameInLocale(bytes)) {
        converted = cli::ToLocale(bytes);
        piece = converted;
    }
    std::size_t start = 0;
    if (pendingCr_ && !piece.empty()) {
        pendingCr_ = false;
        if (piece[0] != '\n') Put("\r");
    }
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] != '\r') continue;
        // "a\r" then "\nb" comes out as "a\nb", but "a\r" then "b" keeps its CR.
        if (i + 1 == piece.size()) {
            Put(piece.substr(start, i - start));
            pendingCr_ = true;
            return;
        }
        if (piece[i + 1] == '\n') {
            Put(piece.substr(start, i - start));
            start = i + 1;  // the LF stays, the CR goes
        }
    }
    Put(piece.substr(start));
}

bool LineEndWriter::Finish(std::string_view tail) {
    if (pendingCr_) Put("\r");
    pendingCr_ = false;
    Put(tail);
    if (std::fflush(out_) != 0 || std::ferror(out_)) failed_ = true;
    return !failed_;
}

}  // namespace cli
