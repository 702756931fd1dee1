/*
 * Checks line by line that the combinations file equals the sequence of the space, and then
 * replaces the comparison of words with counting by index. HoldsExactly decides the path: a
 * mismatch rewinds the file and hands the work back to the caller as an empty optional, a match
 * lets MatchProduct read the dictionary into MatchCounts and write from the counts. Lines come out
 * in index order, which is the file's order because the check has passed. The dictionary is read
 * to its end before the first line is written.
 */
#include "dictionary/ProductMatcher.h"

#include <array>
#include <cstring>

#include "dictionary/MatchCounts.h"
#include "keypad/CombinationGenerator.h"

namespace {

enum class Check { kProduct, kOther, kReadFailed };

template <typename T>
T Load(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// memcmp for the few bytes of a combination, without the cost of a call:
// two overlapping loads cover 4 to 16 bytes, shorter ones go byte by byte.
bool SameBytes(const char* a, const char* b, std::size_t n) {
    // For n = 10 the loads cover bytes 0 to 7 and 2 to 9; they overlap, and no byte outside the
    // word is read.
    if (n >= 8) {
        return Load<std::uint64_t>(a) == Load<std::uint64_t>(b) &&
               Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    }
    if (n >= 4) {
        return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
               Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Reads `combos` to its end, comparing each word with the combination due
// at its place.
Check HoldsExactly(const CombinationSpace& space, CrtFile& combos) {
    std::array<char, CombinationSpace::kMaxLength> expected{};
    if (space.size() > 0) space.WordAt(0, expected.data());
    const std::size_t length = space.length();
    // Counts down the combinations still due: an extra line meets 0 and fails, a file that stops
    // early leaves a remainder, so both end as kOther. An empty file matches an empty space.
    std::uint64_t left = space.size();
    bool same = true;
    CrtFile::LineResult result = combos.ForEachLine([&](std::string_view word, bool held) {
        same = left > 0 && held && word.size() == length &&
               SameBytes(word.data(), expected.data(), length);
        if (!same) return false;
        --left;
        space.Next(expected.data());
        return true;
    });
    if (result == CrtFile::LineResult::kError) return Check::kReadFailed;
    return same && left == 0 ? Check::kProduct : Check::kOther;
}

}  // namespace

std::optional<MatchPass> MatchProduct(const CombinationSpace& space, CrtFile& combos,
                                      CrtFile& dictionary, const std::string& dictionaryName,
                                      CrtFile& report) {
    switch (HoldsExactly(space, combos)) {
        case Check::kReadFailed:
            return MatchPass{Status::Failure(ReadError(kCombinationsFile))};
        case Check::kOther:
            // The check has consumed lines, so a failed seek is reported as a read error instead
            // of letting the caller start part-way.
            if (!combos.SeekTo(0)) return MatchPass{Status::Failure(ReadError(kCombinationsFile))};
            return std::nullopt;
        case Check::kProduct:
            break;
    }
    // No combination, no comparison: the dictionary is not read.
    if (space.size() == 0) return MatchPass{};

    MatchCounts counts(space.size());
    dictionary.Rewind();
    CrtFile::LineResult read = dictionary.ForEachLine([&](std::string_view word, bool) {
        // A line not held is longer than any combination and its word empty.
        std::uint64_t index = space.IndexOf(word);
        if (index != CombinationSpace::kNotInSpace) counts.Add(index);
        return true;
    });
    if (read == CrtFile::LineResult::kError)
        return MatchPass{Status::Failure(ReadError(dictionaryName))};

    MatchPass pass;
    std::array<char, CombinationSpace::kMaxLength + 1> word{};
    const std::size_t lineBytes = space.length() + 1;
    // A word counted three times gives three equal lines. After the last index,
    // NextCounted(size()) returns size() and the loop ends.
    for (std::uint64_t index = counts.NextCounted(0); index < counts.size();
         index = counts.NextCounted(index + 1)) {
        pass.matched = true;
        space.WordAt(index, word.data());
        word[space.length()] = '\n';
        const std::uint64_t count = counts.Count(index);
        for (std::uint64_t n = 0; n < count; ++n) {
            if (!report.Write(word.data(), lineBytes)) {
                return MatchPass{Status::Failure(std::string(kReportWriteError))};
            }
        }
    }
    return pass;
}
