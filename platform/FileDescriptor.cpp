#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/WorkFiles.h"

namespace platform {

FileFaults* fileFaults = nullptr;

int OpenRegularFile(const std::string& path, int flags) {
    if (fileFaults && fileFaults->OpenFails(path, (flags & O_ACCMODE) != O_RDONLY)) {
        errno = EACCES;
        return -1;
    }
    // A file that is emptied must be the name's own: a symbolic or hard link
    // to another file (a dictionary, say) is refused, never emptied. So the
    // link is checked first and the file cut to 0 bytes only then. A file
    // that is empty already is left alone: on ext4 a truncation marks the
    // file for a flush at close, which a remove right after then waits for.
    // O_NONBLOCK keeps a pipe of that name from blocking the open; it stays
    // set, as reads and writes of a regular file ignore it.
    bool empties = (flags & O_TRUNC) != 0;
    int openFlags = (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC | (empties ? O_NOFOLLOW : 0);
    // A file made or emptied here is a work file until it is removed: an
    // interrupt in between removes it (WorkFiles.h).
    const bool makes = (flags & (O_CREAT | O_TRUNC)) != 0;
    std::optional<SignalsHeld> held;
    if (makes) held.emplace();
    int fd = ::open(path.c_str(), openFlags, 0666);
    if (fd < 0) return -1;
    struct stat info {};
    int refused = 0;
    if (::fstat(fd, &info) != 0) {
        refused = errno;
    } else if (!S_ISREG(info.st_mode)) {
        refused = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else if (empties && info.st_nlink > 1) {
        refused = EMLINK;
    } else if (empties && info.st_size > 0 && ::ftruncate(fd, 0) != 0) {
        refused = errno;
    }
    if (refused != 0) {
        ::close(fd);
        errno = refused;
        return -1;
    }
    if (makes) NoteWorkFile(path);
    if (fileFaults) fileFaults->Opened(fd, path);
    return fd;
}

bool WriteAll(int fd, const char* data, std::size_t count) {
    while (count > 0) {
        std::size_t allowed = fileFaults ? fileFaults->WriteAllowance(fd, count) : count;
        if (allowed == 0) {
            errno = ENOSPC;
            return false;
        }
        ssize_t written = ::write(fd, data, allowed);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CloseFile(int fd) {
    if (fileFaults) fileFaults->Closed(fd);
    return ::close(fd) == 0;
}

long ReadSome(int fd, char* data, std::size_t count) {
    for (;;) {
        ssize_t got = ::read(fd, data, count);
        if (got < 0 && errno == EINTR) continue;
        return static_cast<long>(got);
    }
}

}  // namespace platform
