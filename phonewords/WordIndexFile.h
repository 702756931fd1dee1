#pragma once

// The word index in one file, which a process maps instead of building the
// word data from the text files: a header, a table of sections and the
// stamps of the files it was made from, then each array of WordData as it
// lies in memory (WordDataSections), each at an offset aligned for its
// records. The header holds a magic string, the format's version, the
// identity of the build that wrote it, the sizes of its records and a
// checksum of everything after it, so that a file that is cut short,
// damaged, or written by another version or build is told from a whole one
// and never used.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "phonewords/WordData.h"
#include "util/Status.h"

namespace phonewords {

// One file an index was made from, as it was then.
struct SourceStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;  // the inode's change time, which no program can set
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    std::uint64_t contentHash = 0;  // of its bytes; 0 when not hashed

    bool operator==(const SourceStamp&) const = default;
};
static_assert(std::is_trivially_copyable_v<SourceStamp>);

// What an index was made from: its source files in the order of
// IndexSources, and when they were stamped.
struct IndexKey {
    std::vector<SourceStamp> sources;
    std::int64_t stampedNs = 0;
};

// The word data mapped from an index file, with the key it was made from
// and the file's stamp as it was mapped, its checksum in contentHash.
struct MappedIndex {
    std::shared_ptr<const WordData> words;
    IndexKey key;
    SourceStamp file;
};

// Writes `words` with `key` to `path` whole or not at all: to a temporary
// file beside it, flushed to the disk, then renamed over `path`.
util::Status WriteWordIndex(const WordData& words, const IndexKey& key, const std::string& path);

// Maps the index file at `path`. Empty when there is none, or it is not
// whole, or it is of another format or build.
MappedIndex MapWordIndex(const std::string& path);

// Maps the index file at `path` while it is as `checked` stamps it, when a
// process found it whole (MappedIndex::file): its checksum is not worked
// out again, so that only the pages a command reads are read. Empty when
// the file is not as stamped, or is of another format or build.
MappedIndex MapCheckedWordIndex(const std::string& path, const SourceStamp& checked);

// The identity of this build written into each index: an index written by
// another build may lay out its records otherwise.
std::string WordIndexBuild();

}  // namespace phonewords
