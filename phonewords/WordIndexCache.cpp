#include "phonewords/WordIndexCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "phonewords/WordIndexFile.h"
#include "phonewords/WordIndexKey.h"
#include "phonewords/WordIndexNote.h"

using util::Status;

namespace phonewords {

namespace {

// Cached indexes, and notes of the shipped one (WordIndexNote.h), kept at
// most; the least recently made go first.
constexpr std::size_t kMaxCachedIndexes = 16;
constexpr std::size_t kMaxNotes = 64;
constexpr std::string_view kCachedIndexEnd = ".idx";

std::string CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::string(cache) + "/lurovan";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/lurovan";
    return {};
}

// Makes `folder` and the folders above it that are missing, for the user
// alone.
bool MakeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Which file a name stands for, and since when: to tell whether another
// process wrote it anew.
struct FileIdentity {
    bool exists = false;
    std::uint64_t inode = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
    return {true, static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// Removes the oldest cached indexes beyond kMaxCachedIndexes and notes
// beyond kMaxNotes, and the temporary files of writes that a process ended
// in the middle of.
void PruneCache(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    using Files = std::vector<std::pair<std::int64_t, std::string>>;
    Files cached, notes;
    const std::int64_t stale = static_cast<std::int64_t>(std::time(nullptr)) - 600;
    auto kept = [](std::string_view name, std::string_view end) {
        return name.size() > end.size() && name.ends_with(end);
    };
    auto temporary = [](std::string_view name, std::string_view end) {
        return name.find(std::string(end) + ".") != std::string_view::npos;
    };
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        Files* files = kept(name, kCachedIndexEnd) ? &cached
                       : kept(name, kIndexNoteEnd) ? &notes
                                                   : nullptr;
        if (!files && !temporary(name, kCachedIndexEnd) && !temporary(name, kIndexNoteEnd))
            continue;
        std::string path = folder + "/" + std::string(name);
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) continue;
        if (files) {
            files->emplace_back(static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                                    info.st_mtim.tv_nsec,
                                std::move(path));
        } else if (info.st_mtim.tv_sec < stale) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
    for (auto [files, most] :
         {std::pair{&cached, kMaxCachedIndexes}, std::pair{&notes, kMaxNotes}}) {
        if (files->size() <= most) continue;
        std::sort(files->begin(), files->end());
        for (std::size_t k = 0; k + most < files->size(); ++k) ::unlink((*files)[k].second.c_str());
    }
}

// The folder lock of platform/FolderLock (flock on the working folder),
// taken only if it is free: while another command works in the folder, or
// the window itself holds it, the word data is built in memory and nothing
// is written, rather than waiting.
class FreeFolderLock {
  public:
    FreeFolderLock() {
        fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        int result;
        do {
            result = ::flock(fd_, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        held_ = result == 0;
    }
    ~FreeFolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FreeFolderLock(const FreeFolderLock&) = delete;
    FreeFolderLock& operator=(const FreeFolderLock&) = delete;
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

// Whether every source of `key` had settled when it was stamped, so that
// InStep hashes none of them.
bool Steady(const IndexKey& key) {
    return std::all_of(key.sources.begin(), key.sources.end(),
                       [&](const SourceStamp& source) { return Settled(source, key.stampedNs); });
}

// Notes that the shipped index at `index`, stamped `file`, was found whole
// and in step with the sources hashed in `now`, unless it changed too
// recently for its stamp to tell a later change. A note not written costs
// the next process only the work of this one.
void NoteShippedIndex(const std::string& notePath, const std::string& index,
                      const SourceStamp& file, const IndexKey& now) {
    if (!Settled(file, now.stampedNs)) return;
    const std::string folder = notePath.substr(0, notePath.find_last_of('/'));
    if (MakeFolders(folder) && WriteIndexNote({index, file, now}, notePath).ok())
        PruneCache(folder);
}

}  // namespace

std::string CachedIndexPath() {
    std::string folder = CacheFolder();
    char here[PATH_MAX];
    if (folder.empty() || !::getcwd(here, sizeof here)) return {};
    // One file a folder and build: two builds of the program (a sanitizer
    // build beside the installed one) do not make each other's anew.
    std::string key = std::string(here) + '\0' + WordIndexBuild();
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx",
                  static_cast<unsigned long long>(XXH3_64bits(key.data(), key.size())));
    return folder + name + std::string(kCachedIndexEnd);
}

Status LoadWordIndex(const WordDataFiles& files, std::shared_ptr<const WordData>& out) {
    std::vector<std::string> sources = IndexSources(files);
    IndexKey now;
    // A missing source is named by the build from the text files.
    if (sources.empty() || !StampSources(sources, now)) return WordData::Load(files, out);
    std::string cached = CachedIndexPath();
    const std::string notePath = cached.empty() ? std::string() : IndexNotePath(cached);
    if (!notePath.empty() && !files.index.empty()) {
        std::optional<IndexNote> note = ReadIndexNote(notePath);
        if (note && note->index == files.index && InStep(note->key, sources, now)) {
            MappedIndex shipped = MapCheckedWordIndex(files.index, note->file);
            if (shipped.words) {
                // Stamped anew once the sources InStep had to hash have settled.
                KeepHashes(note->key, now);
                if (!Steady(note->key) && Steady(now))
                    NoteShippedIndex(notePath, files.index, shipped.file, now);
                out = std::move(shipped.words);
                return Status::Ok();
            }
        }
    }
    const FileIdentity seen = IdentityOf(cached);
    if (!cached.empty()) {
        MappedIndex index = MapWordIndex(cached);
        if (index.words && InStep(index.key, sources, now)) {
            out = std::move(index.words);
            return Status::Ok();
        }
    }
    if (!files.index.empty()) {
        MappedIndex shipped = MapWordIndex(files.index);
        if (shipped.words && HashSources(sources, now) && SameContent(shipped.key, now)) {
            if (!notePath.empty()) NoteShippedIndex(notePath, files.index, shipped.file, now);
            out = std::move(shipped.words);
            return Status::Ok();
        }
    }

    // Built here, from the files as they are while no command of this
    // folder changes them, and stamped before they are read: a change made
    // while they are read leaves the cached index stale, never wrong.
    FreeFolderLock lock;
    const IndexKey before = now;
    if (!lock.held() || !StampSources(sources, now)) return WordData::Load(files, out);
    KeepHashes(before, now);
    if (!HashSources(sources, now)) return WordData::Load(files, out);
    if (!cached.empty() && IdentityOf(cached) != seen) {
        // Another process made it since.
        MappedIndex index = MapWordIndex(cached);
        if (index.words && InStep(index.key, sources, now)) {
            out = std::move(index.words);
            return Status::Ok();
        }
    }
    std::shared_ptr<const WordData> built;
    if (Status loaded = WordData::Load(files, built); !loaded.ok()) return loaded;
    std::string folder = cached.substr(0, cached.find_last_of('/'));
    if (!cached.empty() && MakeFolders(folder) && WriteWordIndex(*built, now, cached).ok())
        PruneCache(folder);
    out = std::move(built);
    return Status::Ok();
}

}  // namespace phonewords
