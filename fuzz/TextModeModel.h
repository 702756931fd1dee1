#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The C runtime's text-mode reading written the plainest way, to hold the
// buffered reader against: the text ends at the first 0x1A, and each CR LF
// pair reads as one LF.
namespace fuzzing {

struct ModelText {
    std::string text;
    std::vector<std::uint64_t> offsets;  // file offset of each character of `text`
};

// What reading `file` from its start hands over, in text or binary mode.
ModelText ModelRead(std::string_view file, bool text);

struct ModelLine {
    std::string word;  // without its '\n'
    std::uint64_t offset;
};
// The lines of the text: split at '\n'; a last line without one counts
// unless it is empty.
std::vector<ModelLine> ModelLines(const ModelText& read);

// fgets with a buffer of `n`: at most n - 1 characters, stopping after '\n'.
std::vector<std::string> ModelGets(std::string_view text, int n);

// What writing `bytes` in text mode puts on the disk: '\n' becomes CR LF.
std::string ModelTextWrite(std::string_view bytes);

}  // namespace fuzzing
