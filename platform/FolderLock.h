#pragma once

// Commands in one folder run one after another. Each command, in either
// front end, holds an advisory lock (flock) on its working folder while it
// runs: two windows, two terminals or a script starting many commands at
// once share the fixed work-file names and would otherwise mix up their
// work files. The lock is taken on the folder itself, so that it adds no
// file to it. A folder that cannot be opened or locked (a file system
// without locks) is worked in unlocked, as before.

#include <functional>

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

  private:
    int fd_ = -1;
};

}  // namespace platform
