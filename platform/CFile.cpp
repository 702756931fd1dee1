/*
 * Wraps one file descriptor, with fd_ of -1 standing for a closed file. Each operation checks fd_
 * first, so on a closed file it fails by its result instead of reaching the system. The class
 * itself buffers nothing: reads, writes and seeks act on the descriptor's own position.
 */
#include "platform/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "platform/FileName.h"

namespace platform {

CFile::~CFile() { Close(); }

// An open file is closed first, so one object can serve several files in turn; a failed open
// leaves it closed.
int CFile::Open(const char* fileName, unsigned openFlags, void* /*error*/) {
    Close();
    readFailed_ = false;
    int flags = (openFlags & modeWrite) ? O_WRONLY : O_RDONLY;
    if (openFlags & modeCreate) flags |= O_CREAT | O_TRUNC;
    if (openFlags & modeAppend) flags |= O_APPEND;
    fd_ = platform::OpenNamedFile(fileName, flags);
    return fd_ >= 0 ? 1 : 0;
}

std::int64_t CFile::Seek(std::int64_t offset, SeekPosition from) {
    if (fd_ < 0) return -1;
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    return static_cast<std::int64_t>(::lseek(fd_, static_cast<off_t>(offset), whence));
}

bool CFile::Write(const void* buffer, std::size_t count) {
    return fd_ >= 0 && platform::WriteAll(fd_, static_cast<const char*>(buffer), count);
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    if (fd_ < 0) return 0;
    std::size_t total = 0;
    char* out = static_cast<char*>(buffer);
    // One read may give fewer bytes than asked, so it goes on until `count` or the end: 10 bytes
    // may come as 6 and then 4. Bytes read before an error still count in the result.
    while (total < count) {
        long got = platform::ReadSome(fd_, out + total, count - total);
        if (got < 0) readFailed_ = true;
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

std::int64_t CFile::GetLength() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool CFile::SetLength(std::int64_t length) {
    return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(length)) == 0;
}

bool CFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool CFile::Close() {
    if (fd_ < 0) return true;
    int fd = fd_;
    // Forgotten before the close, so that even after a failed close the destructor does not close
    // the same number again, which another open may hold by then.
    fd_ = -1;
    return platform::CloseFile(fd);
}

}  // namespace platform
