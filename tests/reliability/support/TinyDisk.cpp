/*
 * Mounts a small tmpfs on a fresh directory under /tmp and can use up its space or inodes or turn
 * it read-only. The object owns the mount and its directory, and its destructor removes both. One
 * counter numbers the files made by both ways of filling, and Release relies on it to find them
 * again.
 */
#include "tests/reliability/support/TinyDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace reliability_test {

std::unique_ptr<TinyDisk> TinyDisk::Mount(std::uint64_t bytes, std::uint64_t inodes,
                                          std::string& whyNot) {
    char pattern[] = "/tmp/lurovan-disk-XXXXXX";
    if (!::mkdtemp(pattern)) {
        whyNot = std::string("mkdtemp: ") + std::strerror(errno);
        return nullptr;
    }
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // With 0 the option is left out and the kernel's own default limit applies.
    if (inodes > 0) options += ",nr_inodes=" + std::to_string(inodes);
    if (::mount("tmpfs", pattern, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        whyNot = std::string("mounting a tmpfs is not allowed here (") + std::strerror(errno) +
                 "); run as root to try a full or read-only disk";
        ::rmdir(pattern);
        return nullptr;
    }
    return std::unique_ptr<TinyDisk>(new TinyDisk(pattern));
}

TinyDisk::~TinyDisk() {
    // MNT_DETACH lets the unmount succeed while files on the disk are still open. The directory
    // can be removed only once nothing is mounted on it.
    if (::umount2(path_.c_str(), MNT_DETACH) == 0) ::rmdir(path_.c_str());
}

std::uint64_t TinyDisk::FreeBytes() const {
    struct statvfs info {};
    if (::statvfs(path_.c_str(), &info) != 0) return 0;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::uint64_t TinyDisk::FreeInodes() const {
    struct statvfs info {};
    if (::statvfs(path_.c_str(), &info) != 0) return 0;
    return info.f_favail;
}

bool TinyDisk::Fill(std::uint64_t bytesLeft) {
    std::string filler = *this / ("filler" + std::to_string(fillers_++));
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::vector<char> page(4096, 'f');
    bool ok = true;
    // Free space is measured anew each time, since tmpfs hands out whole pages: a write of 100
    // bytes may take 4096.
    while (FreeBytes() > bytesLeft) {
        std::uint64_t excess = FreeBytes() - bytesLeft;
        std::size_t chunk = excess < page.size() ? static_cast<std::size_t>(excess) : page.size();
        if (::write(fd, page.data(), chunk) <= 0) {
            // Running out of space counts as success only when nothing was to be left.
            ok = bytesLeft == 0 && errno == ENOSPC;
            break;
        }
    }
    return ::close(fd) == 0 && ok && FreeBytes() <= bytesLeft;
}

bool TinyDisk::UseUpInodes() {
    while (FreeInodes() > 0) {
        std::string name = *this / ("inode" + std::to_string(fillers_++));
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // The kernel may refuse a new file while the count still shows some free; ENOSPC means the
        // goal is reached.
        if (fd < 0) return errno == ENOSPC;
        if (::close(fd) != 0) return false;
    }
    return true;
}

void TinyDisk::Release() {
    // A number belongs to either a filler or an inode file, so both names are tried and the
    // missing one is ignored.
    for (int i = 0; i < fillers_; ++i) {
        ::unlink((*this / ("filler" + std::to_string(i))).c_str());
        ::unlink((*this / ("inode" + std::to_string(i))).c_str());
    }
    fillers_ = 0;
}

bool TinyDisk::RemountReadOnly() {
    // A remount sets the flags afresh, so those given at the first mount are repeated.
    return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                   nullptr) == 0;
}

}  // namespace reliability_test
