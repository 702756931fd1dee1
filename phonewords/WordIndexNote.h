#pragma once

// A note, in the user's cache beside a working folder's cached index, that
// a process found the shipped index whole and made of the bytes the
// folder's sources hold: the index's path and stamp (its checksum in
// contentHash), and the sources' stamps with their hashes. A later process
// that finds the index and the sources as the note stamps them maps the
// index without working out its checksum or hashing the sources again. A
// note that is damaged or of another build is not read.

#include <optional>
#include <string>
#include <string_view>

#include "phonewords/WordIndexFile.h"
#include "util/Status.h"

namespace phonewords {

struct IndexNote {
    std::string index;  // the index's path
    SourceStamp file;   // its stamp when found whole
    IndexKey key;       // the sources it was found in step with, hashed
};

// How the name of a note ends.
inline constexpr std::string_view kIndexNoteEnd = ".shipped";

// The note of the cached index `cachedIndex` (WordIndexCache.h).
std::string IndexNotePath(const std::string& cachedIndex);

// Nothing when there is no whole note of this build at `path`.
std::optional<IndexNote> ReadIndexNote(const std::string& path);

// Writes `note` to `path` whole or not at all, through a temporary file
// renamed over it.
util::Status WriteIndexNote(const IndexNote& note, const std::string& path);

}  // namespace phonewords
