#pragma once

// Commands in one folder run one after another. Each command, in either
// front end, holds an advisory lock (flock) on its working folder while it
// runs: two windows, two terminals or a script starting many commands at
// once share the fixed work-file names and would otherwise mix up their
// work files. The lock is taken on the folder itself, so that it adds no
// file to it. A folder that cannot be opened or locked (a file system
// without locks) is worked in unlocked, as before; but once the folder is
// known to take locks and another command holds it, a wait that fails
// fails the command.

#include <functional>
#include <string>

namespace platform {

class FolderLock {
  public:
    // Locks the current working folder, waiting for the command that holds
    // it; `waiting`, if given, runs once when the lock has not come within
    // about a second.
    explicit FolderLock(const std::function<void()>& waiting = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True iff waiting for the lock failed (not interrupted: failed, as
    // with ENOLCK): the command must not run. failure() is its message.
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

  private:
    int fd_ = -1;
    std::string failure_;
};

}  // namespace platform
