#pragma once

// The key of a word index: the files it is made from, each with its stamp
// (size, times, inode) and the hash of its bytes. An index is in step with
// its sources while each stamp is as it was; a file changed so soon after
// the index was made that its times may not tell is compared by its bytes.

#include <string>
#include <vector>

#include "phonewords/WordData.h"
#include "phonewords/WordIndexFile.h"

namespace phonewords {

// The files the word data is made from: the dictionaries dict1.dat to
// dict10.dat as a decode finds them in the working folder, then the
// commonness file and the list of offensive words. Empty when a dictionary
// is missing.
std::vector<std::string> IndexSources(const WordDataFiles& files);

// The stamps of `sources` now, without their hashes. False when one cannot
// be read.
bool StampSources(const std::vector<std::string>& sources, IndexKey& key);

// Adds the hash of each source's bytes to `key`'s stamps. False when one
// cannot be read.
bool HashSources(const std::vector<std::string>& sources, IndexKey& key);

// Takes the hashes of `from` for the sources of `to` whose stamps are the
// same, so that they are not hashed again.
void KeepHashes(const IndexKey& from, IndexKey& to);

// Whether a file stamped `stamp` at `stampedNs` was last changed so long
// before that a later change shows in its stamp; a file changed since
// within one tick of the file system's clock may keep its times.
bool Settled(const SourceStamp& stamp, std::int64_t stampedNs);

// Whether an index made with `made` is in step with the sources stamped in
// `now` (hashing those of them that changed too recently to be told by
// their times).
bool InStep(const IndexKey& made, const std::vector<std::string>& sources, const IndexKey& now);

// Whether the sources hashed in `now` hold the bytes of those of `made`.
bool SameContent(const IndexKey& made, const IndexKey& now);

}  // namespace phonewords
