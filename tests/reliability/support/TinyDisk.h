#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace reliability_test {

// A tmpfs of a few pages mounted for one test on a fresh directory, so that
// a disk can really run out of space or of files, or turn read-only.
// Mounting needs root (or CAP_SYS_ADMIN); where it is not allowed, Mount
// returns null and says why.
class TinyDisk {
  public:
    // `bytes` is rounded up to whole pages; `inodes` 0 leaves the default.
    static std::unique_ptr<TinyDisk> Mount(std::uint64_t bytes, std::uint64_t inodes,
                                           std::string& whyNot);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    std::uint64_t FreeBytes() const;
    std::uint64_t FreeInodes() const;

    // Takes space with the file "filler" until at most `bytesLeft` are free
    // (0: the disk is full). Returns false if the space could not be taken.
    bool Fill(std::uint64_t bytesLeft);
    // Creates empty files until no inode is left.
    bool UseUpInodes();
    // Gives back everything Fill and UseUpInodes took.
    void Release();
    bool RemountReadOnly();

  private:
    explicit TinyDisk(std::string path) : path_(std::move(path)) {}

    std::string path_;
    int fillers_ = 0;
};

}  // namespace reliability_test
