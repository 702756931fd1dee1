#include "keypad/CombinationGenerator.h"

#include <algorithm>
#include <array>

#include "keypad/CombinationSpace.h"
#include "platform/CrtFile.h"
#include "platform/FileName.h"

using util::Status;
using util::StatusCode;

using platform::CrtFile;

namespace keypad {

namespace {

// Lines are gathered into a chunk and handed to the stream a chunk at a
// time: one call per 4 KiB instead of one per line.
constexpr std::size_t kChunkBytes = 4096;

// Writes every combination of `space`, each followed by '\n', in order.
bool WriteAllCombinations(const CombinationSpace& space, CrtFile& out) {
    if (space.size() == 0) return true;
    const std::size_t lineBytes = space.length() + 1;
    std::array<char, CombinationSpace::kMaxLength + 1> line{};
    space.WordAt(0, line.data());
    line[space.length()] = '\n';
    std::array<char, kChunkBytes> chunk;
    std::size_t used = 0;
    bool more = true;
    while (more) {
        // The line goes in whole: the copy is fixed-size, the count is not.
        std::copy_n(line.data(), line.size(), chunk.data() + used);
        used += lineBytes;
        more = space.Next(line.data());
        if (!more || used + line.size() > chunk.size()) {
            if (!out.Write(chunk.data(), used)) return false;
            used = 0;
        }
    }
    return true;
}

}  // namespace

Status GenerateCombinations(std::string_view number) {
    auto out = CrtFile::Open(kCombinationsFile, "wt");
    if (!out) return Status::FileError(StatusCode::kOpenForWriting, kCombinationsFile);
    bool written = WriteAllCombinations(CombinationSpace(number), *out);
    if (!out->Close() || !written) {
        platform::RemoveFile(kCombinationsFile);
        return Status::FileError(StatusCode::kWrite, kCombinationsFile);
    }
    return Status::Ok();
}

}  // namespace keypad
