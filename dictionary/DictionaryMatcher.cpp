#include "dictionary/DictionaryMatcher.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "dictionary/BlockMatcher.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/LineReader.h"
#include "dictionary/ReportTexts.h"
#include "keypad/CombinationSpace.h"
#include "platform/CrtFile.h"
#include "platform/FileName.h"

using util::Status;

using platform::CrtFile;

namespace dictionary {

using keypad::CombinationSpace;
using keypad::kCombinationsFile;

namespace {

template <typename T>
T Load(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// memcmp for the few bytes of a combination, without the cost of a call:
// two overlapping loads cover 4 to 16 bytes, shorter ones go byte by byte.
bool SameBytes(const char* a, const char* b, std::size_t n) {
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

// Reads "combos.dat" through from its start and sets `generated` to whether
// its lines are the combinations of `space`, in order and nothing else: what
// the generator writes. Otherwise the file is back at its start. Fails only
// when a read or the seek back fails.
Status CheckGenerated(const CombinationSpace& space, LineReader& combos, bool& generated) {
    std::array<char, CombinationSpace::kMaxLength> expected{};
    if (space.size() > 0) space.WordAt(0, expected.data());
    const std::size_t length = space.length();
    std::uint64_t left = space.size();
    bool same = true;
    LineReader::Result result = combos.ForEach([&](std::string_view word, bool held) {
        same = left > 0 && held && word.size() == length &&
               SameBytes(word.data(), expected.data(), length);
        if (!same) return false;
        --left;
        space.Next(expected.data());
        return true;
    });
    if (result == LineReader::Result::kError) return matches::ReadError(kCombinationsFile);
    generated = same && left == 0;
    if (!generated && !combos.SeekTo(0)) return matches::ReadError(kCombinationsFile);
    return Status::Ok();
}

// How many times the dictionary holds each combination of a number. Nearly
// every count is 0 or 1, so each takes one byte; a word met more than 255
// times keeps the rest of its count in a side table. For ten digits that is
// 1 MiB instead of the 8 MiB of a 64-bit count each.
class MatchCounts {
  public:
    explicit MatchCounts(std::uint64_t size) : small_(size) {}

    void Add(std::uint64_t index) {
        std::uint8_t& count = small_[index];
        if (count < kSmallMax) {
            ++count;
        } else {
            ++extra_[index];
        }
    }

    std::uint64_t Count(std::uint64_t index) const {
        std::uint64_t count = small_[index];
        if (count == kSmallMax) {
            auto it = extra_.find(index);
            if (it != extra_.end()) count += it->second;
        }
        return count;
    }

    // The first index from `from` on whose count is not 0, or size() when
    // none is; skips zero counts eight at a time.
    std::uint64_t NextCounted(std::uint64_t from) const {
        const std::uint64_t size = small_.size();
        const std::uint8_t* counts = small_.data();
        while (from + 8 <= size) {
            std::uint64_t eight;
            std::memcpy(&eight, counts + from, sizeof eight);
            if (eight != 0) break;
            from += 8;
        }
        while (from < size && counts[from] == 0) ++from;
        return from;
    }

    std::uint64_t size() const { return small_.size(); }

  private:
    static constexpr std::uint8_t kSmallMax = 255;
    std::vector<std::uint8_t> small_;
    std::unordered_map<std::uint64_t, std::uint64_t> extra_;
};

// The match lines for a "combos.dat" that holds exactly the combinations of
// `space`: counts the dictionary's words by their place in `space` in one
// read of the dictionary and writes the lines MatchInBlocks would write.
// Memory: one byte per combination of `space`.
MatchPass CountByIndex(const CombinationSpace& space, CrtFile& dictionary,
                       const std::string& dictionaryName, CrtFile& report) {
    // No combination, no comparison: the dictionary is not read.
    if (space.size() == 0) return MatchPass{};

    MatchCounts counts(space.size());
    dictionary.Rewind();
    LineReader lines(dictionary);
    LineReader::Result read = lines.ForEach([&](std::string_view word, bool) {
        // A line not held is longer than any combination and its word empty.
        std::uint64_t index = space.IndexOf(word);
        if (index != CombinationSpace::kNotInSpace) counts.Add(index);
        return true;
    });
    if (read == LineReader::Result::kError) return {matches::ReadError(dictionaryName)};

    MatchPass pass;
    std::array<char, CombinationSpace::kMaxLength + 1> word{};
    const std::size_t lineBytes = space.length() + 1;
    for (std::uint64_t index = counts.NextCounted(0); index < counts.size();
         index = counts.NextCounted(index + 1)) {
        pass.matched = true;
        space.WordAt(index, word.data());
        word[space.length()] = '\n';
        const std::uint64_t count = counts.Count(index);
        for (std::uint64_t n = 0; n < count; ++n) {
            if (!report.Write(word.data(), lineBytes)) return {matches::WriteError()};
        }
    }
    return pass;
}

// "Matche(s) for NUMBER...", the rule, each on a line. A failed write is
// sticky: the report's close tells of it.
void WriteHeader(CrtFile& report, std::string_view number) {
    report.PutS(matches::kHeaderStart);
    report.PutS(number);
    report.PutS(matches::kHeaderEnd);
    report.PutC('\n');
    report.PutS(matches::kRule);
    report.PutC('\n');
}

}  // namespace

Status MatchDictionary(std::string_view number, const std::optional<std::string>& dictionaryName) {
    std::unique_ptr<CrtFile> dictionary;
    if (dictionaryName) dictionary = CrtFile::Open(*dictionaryName, "rt");
    if (!dictionary) return MissingDictionaryFiles();
    auto combos = CrtFile::Open(kCombinationsFile, "rt");
    if (!combos) return matches::CombinationsOpenError();
    auto report = CrtFile::Open(kMatchReportFile, "wt");
    if (!report) return matches::CreateError();

    WriteHeader(*report, number);

    // The file the generator wrote for this number is counted by index; any
    // other file is matched line against line.
    CombinationSpace space(number);
    LineReader combosLines(*combos);
    bool generated = false;
    MatchPass pass{CheckGenerated(space, combosLines, generated)};
    if (pass.status.ok()) {
        pass = generated ? CountByIndex(space, *dictionary, *dictionaryName, *report)
                         : MatchInBlocks(combosLines, *dictionary, *dictionaryName, *report);
    }
    Status status = pass.status;
    if (status.ok() && !pass.matched && !report->PutS(matches::kNoMatches)) {
        status = matches::WriteError();
    }

    combos->Close();
    dictionary->Close();
    bool reportClosed = report->Close();
    if (status.ok() && !reportClosed) status = matches::WriteError();
    if (!status.ok()) {
        platform::RemoveFile(kMatchReportFile);
        return status;
    }
    platform::RemoveFile(kCombinationsFile);
    return Status::Ok();
}

}  // namespace dictionary
