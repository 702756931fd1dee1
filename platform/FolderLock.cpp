#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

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
            while (::flock(fd_, LOCK_EX) != 0) {
                if (errno != EINTR) break;
            }
            return;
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
