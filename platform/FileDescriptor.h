#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A hook through which tests make the file layer fail the way a refusing
// system or a full disk does. The program never sets one.
class FileFaults {
  public:
    virtual ~FileFaults() = default;
    // Whether an open of the resolved `path` fails (with EACCES).
    virtual bool OpenFails(const std::string& path, bool writing) = 0;
    // An open of `path` gave `fd`; `fd` is closed.
    virtual void Opened(int fd, const std::string& path) = 0;
    virtual void Closed(int fd) = 0;
    // How many of `count` bytes a write to `fd` may take: `count` when no
    // fault applies, 0 to fail it as on a full disk.
    virtual std::size_t WriteAllowance(int fd, std::size_t count) = 0;
    // The errno a blocking flock(2) fails with, or 0 to let it run.
    virtual int LockWaitError() { return 0; }
};

// Null unless a test set it.
extern FileFaults* fileFaults;

// Opens `path` with the open(2) flags given and returns the descriptor, or -1
// with errno telling why.
// Only regular files open: a directory, device or pipe of that name fails, so
// that the program's files are always files. A pipe never blocks the open.
// With O_TRUNC the name must be the file's only link and no symbolic link, so
// emptying a work file can never empty another file.
int OpenRegularFile(const std::string& path, int flags);

// Writes all `count` bytes, retrying short writes and interrupts.
// Returns true iff every byte was written.
bool WriteAll(int fd, const char* data, std::size_t count);

// Closes a descriptor from OpenRegularFile. Returns true on success.
bool CloseFile(int fd);

// Reads up to `count` bytes, retrying interrupts. Returns the count read,
// 0 at the end, -1 on error.
long ReadSome(int fd, char* data, std::size_t count);

}  // namespace platform
