#pragma once

// Where a process gets its word data from, cheapest first:
// - the user's cached index of the working folder ($XDG_CACHE_HOME/lurovan,
//   or ~/.cache/lurovan; one file a folder and build of the program, named
//   by a hash of the folder's path and the build), while it is in step with
//   the folder's dictionaries and the word data files;
// - the index shipped beside the word data, when the folder's dictionaries
//   and the word data hold the bytes it was made from (a folder of copies
//   of the shipped dictionaries): a note in the cache (WordIndexNote.h)
//   spares later processes of the folder hashing them, and the index, again;
// - else the word data is built from the text files, under the folder's
//   lock, and the cached index written for the next process, atomically;
//   while another command holds the folder, it is built without the lock
//   and not written.
// An index that is stale, cut short, damaged or from another version or
// build is never used. When the cache cannot be written the data is built
// each time, with the same results.

#include <memory>
#include <string>

#include "phonewords/WordData.h"
#include "util/Status.h"

namespace phonewords {

// Fails as WordData::Load does.
util::Status LoadWordIndex(const WordDataFiles& files, std::shared_ptr<const WordData>& out);

// The cached index of the working folder; empty when the user has no cache
// folder.
std::string CachedIndexPath();

}  // namespace phonewords
