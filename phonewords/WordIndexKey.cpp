/*
 * Tells whether an index still matches the files it was made from. A caller names the files with
 * IndexSources, stamps them with StampSources and then compares: InStep goes by the stamps and
 * reads only files whose stamps were too fresh to rely on, while SameContent goes by hashes, which
 * HashSources must have filled in first. Names and stamps are paired by position, so their order
 * matters and lists of different lengths never match.
 */
#include "phonewords/WordIndexKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>
#if defined(__x86_64__)
// The XXH3 functions by the widest vector unit of the machine (same hashes).
#include <xxh_x86dispatch.h>
#endif

#include <ctime>
#include <optional>

#include "dictionary/DictionaryFiles.h"
#include "platform/FileDescriptor.h"

using dictionary::DecodeDictionaryName;
using dictionary::kMaxWordLength;
using dictionary::kMinWordLength;

namespace phonewords {

namespace {

// A file whose times are this close to the index's stamping may have been
// changed again within one tick of the file system's clock, leaving its
// times as they were: it is compared by its bytes.
constexpr std::int64_t kRacyNs = 2'000'000'000;

std::int64_t Ns(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Reads in pieces of 64 KiB until ReadSome gives 0; a negative count clears `ok`, so a file read
// only in part gives no hash.
std::optional<std::uint64_t> HashFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    XXH3_state_t* state = XXH3_createState();
    bool ok = state != nullptr && XXH3_64bits_reset(state) == XXH_OK;
    char buffer[1 << 16];
    for (long got; ok && (got = platform::ReadSome(fd, buffer, sizeof buffer)) != 0;) {
        ok = got > 0 && XXH3_64bits_update(state, buffer, static_cast<std::size_t>(got)) == XXH_OK;
    }
    std::uint64_t hash = ok ? XXH3_64bits_digest(state) : 0;
    XXH3_freeState(state);
    ::close(fd);
    if (!ok) return std::nullopt;
    return hash | 1;  // never 0, which means "not hashed"
}

// Leaves out contentHash, which is 0 in a fresh stamp and would differ from that of a hashed one.
bool SameStamp(const SourceStamp& a, const SourceStamp& b) {
    return a.size == b.size && a.modifiedNs == b.modifiedNs && a.changedNs == b.changedNs &&
           a.inode == b.inode && a.device == b.device;
}

}  // namespace

std::vector<std::string> IndexSources(const WordDataFiles& files) {
    std::vector<std::string> sources;
    for (std::size_t length = kMinWordLength; length <= kMaxWordLength; ++length) {
        std::optional<std::string> name = DecodeDictionaryName(length);
        // The empty list makes LoadWordIndex build from the text files without any index.
        if (!name) return {};
        sources.push_back(*name);
    }
    sources.push_back(files.commonness);
    sources.push_back(files.offensive);
    return sources;
}

bool StampSources(const std::vector<std::string>& sources, IndexKey& key) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The clock is read before the files, so that one changed after this moment gets a change time
    // too late to count as settled.
    key.stampedNs = Ns(now);
    key.sources.clear();
    for (const std::string& source : sources) {
        struct stat info {};
        if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
        key.sources.push_back({static_cast<std::uint64_t>(info.st_size), Ns(info.st_mtim),
                               Ns(info.st_ctim), static_cast<std::uint64_t>(info.st_ino),
                               static_cast<std::uint64_t>(info.st_dev), 0});
    }
    return true;
}

bool HashSources(const std::vector<std::string>& sources, IndexKey& key) {
    if (key.sources.size() != sources.size()) return false;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        // Hashes already there are kept, so running KeepHashes first spares reading unchanged
        // files.
        if (key.sources[k].contentHash != 0) continue;
        std::optional<std::uint64_t> hash = HashFile(sources[k]);
        if (!hash) return false;
        key.sources[k].contentHash = *hash;
    }
    return true;
}

void KeepHashes(const IndexKey& from, IndexKey& to) {
    if (from.sources.size() != to.sources.size()) return;
    for (std::size_t k = 0; k < to.sources.size(); ++k) {
        if (SameStamp(from.sources[k], to.sources[k]))
            to.sources[k].contentHash = from.sources[k].contentHash;
    }
}

bool Settled(const SourceStamp& stamp, std::int64_t stampedNs) {
    // With the stamping at 10 s, a change at 7.9 s is settled, but one at 8 s is not, as 8 + 2 is
    // not below 10.
    return stamp.changedNs + kRacyNs < stampedNs;
}

bool InStep(const IndexKey& made, const std::vector<std::string>& sources, const IndexKey& now) {
    if (made.sources.size() != now.sources.size() || now.sources.size() != sources.size())
        return false;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        const SourceStamp& then = made.sources[k];
        if (!SameStamp(then, now.sources[k])) return false;
        // What counts is the gap when the index was made, not the time since. A stored hash of 0
        // fails below, as HashFile never returns 0.
        if (Settled(then, made.stampedNs)) continue;
        std::optional<std::uint64_t> hash = HashFile(sources[k]);
        if (!hash || *hash != then.contentHash) return false;
    }
    return true;
}

bool SameContent(const IndexKey& made, const IndexKey& now) {
    if (made.sources.size() != now.sources.size()) return false;
    for (std::size_t k = 0; k < made.sources.size(); ++k) {
        const SourceStamp& a = made.sources[k];
        const SourceStamp& b = now.sources[k];
        // Times and inodes are left out, since a copied file has its own. Testing one side for 0
        // is enough: if only the other is unhashed, the two differ.
        if (a.size != b.size || a.contentHash == 0 || a.contentHash != b.contentHash) return false;
    }
    return true;
}

}  // namespace phonewords
