#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/FileDescriptor.h"

namespace platform {

FolderLock::FolderLock(const std::function<void()>& waiting) {
    fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // A short wait first, in small steps, so that a command that is
    // queued only briefly says nothing.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= patience) {
            if (waiting) waiting();
            for (;;) {
                int error = fileFaults ? fileFaults->LockWaitError() : 0;
                if (error == 0 && ::flock(fd_, LOCK_EX) == 0) return;
                if (error == 0) error = errno;
                if (error == EINTR) continue;
                failure_ = std::string("Cannot wait for the other command in this folder: ") +
                           std::strerror(error);
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // No locks here: work unlocked.
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

}  // namespace platform
