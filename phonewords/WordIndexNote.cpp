/*
 * Turns an IndexNote into one flat run of bytes and back. WriteIndexNote lays the head, stamps and
 * path end to end, adds a checksum over them and renames a temporary file into place.
 * ReadIndexNote takes the same steps backwards and gives nothing at the first mismatch, so a
 * caller sees a whole note or none. Both sides share NoteHead, the two limits and SetBuild, so a
 * change to the layout must be made in both functions together.
 */
#include "phonewords/WordIndexNote.h"

#include <fcntl.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/FileDescriptor.h"

using util::Status;
using util::StatusCode;

namespace phonewords {

namespace {

constexpr char kMagic[8] = {'L', 'R', 'V', 'N', 'S', 'H', 'I', 'P'};
// Raised whenever the layout of a note changes.
constexpr std::uint32_t kNoteVersion = 1;
// More than a note holds: a damaged count is refused before it is used.
constexpr std::uint32_t kMaxSources = 64;
constexpr std::uint32_t kMaxPath = 4096;
constexpr std::string_view kIndexEnd = ".idx";

// A note: this head, the sources' stamps, the index's path, and the
// checksum of all before it.
struct NoteHead {
    // The fields go to the file as they lie in memory, so their order, sizes and byte order are
    // the format itself.
    char magic[8];
    std::uint32_t version;
    std::uint32_t sourceCount;
    char build[128];
    SourceStamp file;
    std::int64_t stampedNs;
    std::uint32_t pathSize;
    // Pairs with pathSize to fill eight bytes; it is written as zero because the head is
    // value-initialised.
    std::uint32_t unused;
};
// The head is copied to and from raw bytes with memcpy, which is only defined for trivially
// copyable types; this covers SourceStamp too, as a member.
static_assert(std::is_trivially_copyable_v<NoteHead> && sizeof(NoteHead) % 8 == 0);

constexpr std::size_t kMaxNoteSize =
    sizeof(NoteHead) + kMaxSources * sizeof(SourceStamp) + kMaxPath + sizeof(std::uint64_t);

// Cuts the build's name to 127 bytes and fills the rest with zeros, so that ReadIndexNote can
// compare all 128 bytes with memcmp.
void SetBuild(char (&build)[128]) {
    const std::string name = WordIndexBuild();
    std::memset(build, 0, sizeof build);
    std::memcpy(build, name.data(), std::min(name.size(), sizeof build - 1));
}

}  // namespace

// "a/b.idx" gives "a/b.shipped"; a name without the ".idx" end just has ".shipped" added.
std::string IndexNotePath(const std::string& cachedIndex) {
    std::string_view base = cachedIndex;
    if (base.ends_with(kIndexEnd)) base.remove_suffix(kIndexEnd.size());
    return std::string(base) + std::string(kIndexNoteEnd);
}

std::optional<IndexNote> ReadIndexNote(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // One byte more than a note may have, to tell one that goes on.
    std::string bytes(kMaxNoteSize + 1, '\0');
    std::size_t got = 0;
    long n = 0;
    while (got < bytes.size() &&
           (n = platform::ReadSome(fd, bytes.data() + got, bytes.size() - got)) > 0)
        got += static_cast<std::size_t>(n);
    ::close(fd);
    // A negative count is a read error; zero only means that the file ended, and the bytes got so
    // far are judged below.
    if (n < 0) return std::nullopt;
    bytes.resize(got);
    NoteHead head{};
    // The head and the checksum are there even in a note with no sources and an empty path, so
    // anything shorter is refused before the head is copied out.
    if (bytes.size() < sizeof head + sizeof(std::uint64_t)) return std::nullopt;
    std::memcpy(&head, bytes.data(), sizeof head);
    char build[128];
    SetBuild(build);
    // Both counts are held to their limits before they enter the size sum, and the sum must match
    // exactly: a note cut short or with bytes added fails here, and the copies below stay inside
    // `bytes`.
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.version != kNoteVersion ||
        std::memcmp(head.build, build, sizeof build) != 0 || head.sourceCount > kMaxSources ||
        head.pathSize > kMaxPath ||
        bytes.size() != sizeof head + head.sourceCount * sizeof(SourceStamp) + head.pathSize +
                            sizeof(std::uint64_t))
        return std::nullopt;
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body, sizeof checksum);
    if (XXH3_64bits(bytes.data(), body) != checksum) return std::nullopt;
    IndexNote note;
    note.file = head.file;
    note.key.stampedNs = head.stampedNs;
    note.key.sources.resize(head.sourceCount);
    // With no sources the vector's data() may be null, which memcpy must not be given even for
    // zero bytes.
    if (head.sourceCount > 0) {
        std::memcpy(note.key.sources.data(), bytes.data() + sizeof head,
                    head.sourceCount * sizeof(SourceStamp));
    }
    note.index = bytes.substr(sizeof head + head.sourceCount * sizeof(SourceStamp), head.pathSize);
    return note;
}

Status WriteIndexNote(const IndexNote& note, const std::string& path) {
    // The same limits as in ReadIndexNote, so that no note is written that would be refused for
    // its counts.
    if (note.key.sources.size() > kMaxSources || note.index.size() > kMaxPath)
        return Status::FileError(StatusCode::kWrite, path);
    NoteHead head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.version = kNoteVersion;
    head.sourceCount = static_cast<std::uint32_t>(note.key.sources.size());
    SetBuild(head.build);
    head.file = note.file;
    head.stampedNs = note.key.stampedNs;
    head.pathSize = static_cast<std::uint32_t>(note.index.size());
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    bytes.append(reinterpret_cast<const char*>(note.key.sources.data()),
                 note.key.sources.size() * sizeof(SourceStamp));
    bytes += note.index;
    const std::uint64_t checksum = XXH3_64bits(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);

    // Not flushed to the disk: a note lost is made again by the next
    // process, and one cut short is not read.
    std::string temporary = path + ".XXXXXX";
    // The temporary name lies in the folder of `path`, so the rename stays within one file system
    // and replaces an older note in one step.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Status::FileError(StatusCode::kOpenForWriting, path);
    bool ok = platform::WriteAll(fd, bytes.data(), bytes.size());
    // The close comes first in the condition so that it runs even after a failed write; its own
    // failure also keeps the note from being renamed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return Status::FileError(StatusCode::kWrite, path);
    }
    return Status::Ok();
}

}  // namespace phonewords
