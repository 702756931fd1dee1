#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The binary file class of the classic framework: bytes pass unchanged in
// both directions. Names are resolved in the working directory without
// regard to letter case (platform::ResolveFileName). Nothing here throws:
// Open reports failure by its result, and Write, Flush, Sync and Close by
// theirs, which the classic class did not offer and this program checks.
class CFile {
  public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        // This layer's own: every write goes to the end of the file as it
        // is at that moment (O_APPEND), so that writers never overwrite
        // each other.
        modeAppend = 0x10000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;  // a closed file
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens `fileName` and returns nonzero on success, 0 on failure.
    // modeCreate | modeWrite creates the file or empties an existing one;
    // modeWrite alone needs an existing file and starts writing at offset 0;
    // modeRead opens for reading. Only regular files open. The last argument
    // stands for the classic exception pointer and must be null.
    int Open(const char* fileName, unsigned openFlags, void* error = nullptr);

    // Moves the file position; returns the new position, or -1 on failure.
    std::int64_t Seek(std::int64_t offset, SeekPosition from);

    // Writes exactly `count` bytes. Returns true iff all reached the file.
    bool Write(const void* buffer, std::size_t count);

    // Reads at most `count` bytes; returns the count read (0 at the end or
    // on error; ReadFailed tells the two apart).
    std::size_t Read(void* buffer, std::size_t count);
    // Returns true iff a read since Open failed with an error.
    bool ReadFailed() const { return readFailed_; }

    // Current length of the file, or -1.
    std::int64_t GetLength() const;
    // Cuts or extends the file to `length` bytes. Returns true on success.
    bool SetLength(std::int64_t length);
    // Forces written bytes to the disk (fsync). Returns true on success.
    bool Sync();
    // Closes the file. Returns true iff the close succeeded; a closed file
    // closes successfully.
    bool Close();

    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    bool readFailed_ = false;
};

}  // namespace platform
