/*
 * Maps checked files read-only and replaces files as a whole. MapFile reads the header, lets the
 * caller judge the file's identity, then maps it; the mapping goes with its last shared_ptr.
 * WriteFileWhole fills a temporary file and renames it over the target, so existing mappings keep
 * the old contents.
 */
#include "phonewords/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

using util::Status;
using util::StatusCode;

namespace phonewords {

namespace {

constexpr std::size_t kMagicBytes = 8;

}  // namespace

MappedFile::~MappedFile() { ::munmap(address_, size_); }

std::shared_ptr<const MappedFile> MapFile(
    const std::string& path, std::string_view magic, std::uint32_t version, void* header,
    std::size_t headerSize, const std::function<bool(const FileIdentity& file)>& accept,
    bool populate) {
    // Keeps both comparisons below inside their buffers.
    if (magic.size() != kMagicBytes || headerSize < kMagicBytes + sizeof version) return nullptr;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The header is read and checked first: a file of another kind is
    // refused without mapping it.
    struct stat info {};
    void* address = MAP_FAILED;
    std::size_t size = 0;
    // The order matters: `accept` runs last, when `header` is filled and its magic and version
    // match. The version is compared as raw bytes, in the machine's own byte order.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        ::pread(fd, header, headerSize, 0) == static_cast<ssize_t>(headerSize) &&
        std::memcmp(header, magic.data(), kMagicBytes) == 0 &&
        std::memcmp(static_cast<const char*>(header) + kMagicBytes, &version, sizeof version) ==
            0 &&
        accept(FileIdentity{
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec,
            static_cast<std::uint64_t>(info.st_ino), static_cast<std::uint64_t>(info.st_dev)})) {
        size = static_cast<std::size_t>(info.st_size);
        address =
            ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | (populate ? MAP_POPULATE : 0), fd, 0);
    }
    ::close(fd);
    // A mapping stays valid after its descriptor is closed.
    if (address == MAP_FAILED) return nullptr;
    auto mapped = std::make_shared<const MappedFile>(address, size);
    // The header as mapped is the one checked, even if another program
    // wrote the file in place between the two.
    if (std::memcmp(header, mapped->data(), headerSize) != 0) return nullptr;
    return mapped;
}

Status WriteFileWhole(const std::string& path, const std::function<bool(int fd)>& write) {
    // Beside the target, hence on the same file system, as rename needs. mkostemp writes the
    // chosen name over the X's.
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Status::FileError(StatusCode::kOpenForWriting, path);
    // mkostemp creates the file for its owner only, so the mode is widened. The data is synced
    // before the rename, lest a crash leave the new name on unwritten contents.
    bool ok = write(fd) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return Status::FileError(StatusCode::kWrite, path);
    }
    // The rename itself made lasting.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    // Without a slash, npos + 1 wraps to 0 and the folder is empty, meaning the current one.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) synced = ::close(dir) == 0 && synced;
    // The target has already been replaced here; the error says only that the rename may not be
    // lasting.
    if (!synced) return Status::FileError(StatusCode::kWrite, folder);
    return Status::Ok();
}

}  // namespace phonewords
