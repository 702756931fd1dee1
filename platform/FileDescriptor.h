#pragma once

#include <string>

namespace platform {

// Opens `path` with the open(2) flags given and returns the descriptor, or -1
// with errno telling why.
// Only regular files open: a directory, device or pipe of that name fails, as
// it does for the program's files on the platform it was written for. A pipe
// never blocks the open. With O_TRUNC the name must be the file's only link
// and no symbolic link, so emptying a work file can never empty another file.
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
