#include "keypad/CombinationGenerator.h"

#include <array>

#include "keypad/LetterMap.h"
#include "platform/CrtFile.h"
#include "platform/FileName.h"

namespace {

constexpr std::size_t kMaxDigits = 10;

// Emits every combination through `emit(line, length)`; `line` ends in '\n'.
template <typename Emit>
bool ForEachCombination(std::string_view number, Emit&& emit) {
    std::size_t length = number.size();
    if (length == 0 || length > kMaxDigits) return true;
    std::array<std::string_view, kMaxDigits> groups{};
    for (std::size_t k = 0; k < length; ++k) {
        groups[k] = GetLetterGroup(number[k]);
        if (groups[k].empty()) return true;
    }
    std::array<std::size_t, kMaxDigits> at{};
    std::array<char, kMaxDigits + 1> line{};
    for (std::size_t k = 0; k < length; ++k) line[k] = groups[k][0];
    line[length] = '\n';
    for (;;) {
        if (!emit(line.data(), length + 1)) return false;
        // Odometer step: the last position turns fastest.
        std::size_t k = length;
        while (k > 0) {
            --k;
            if (++at[k] < groups[k].size()) {
                line[k] = groups[k][at[k]];
                break;
            }
            at[k] = 0;
            line[k] = groups[k][0];
            if (k == 0) return true;
        }
    }
}

}  // namespace

Status GenerateCombinations(std::string_view number) {
    auto out = CrtFile::Open(kCombinationsFile, "wt");
    if (!out) return Status::Failure("Error opening 'combos.dat' for writing");
    bool written = ForEachCombination(
        number, [&](const char* line, std::size_t size) { return out->Write(line, size); });
    if (!out->Close() || !written) {
        platform::RemoveFile(kCombinationsFile);
        return Status::Failure("Error writing 'combos.dat'");
    }
    return Status::Ok();
}
