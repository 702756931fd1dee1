#pragma once

// The files the phoneword search maps instead of reading (the word index,
// the number plan): a header of a fixed size that starts with a magic
// string of eight bytes naming the file's kind and the version of its
// layout (four bytes, in the machine's order), then tables. Such a file is
// written whole or not at all, and mapped only once its header says it is
// of the kind, version and size wanted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "util/Status.h"

namespace phonewords {

// A whole file mapped read-only; unmapped when it goes.
class MappedFile {
  public:
    MappedFile(void* address, std::size_t size) : address_(address), size_(size) {}
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data() const { return static_cast<const char*>(address_); }
    std::size_t size() const { return size_; }

  private:
    void* address_;
    std::size_t size_;
};

// What tells one version of a file from another without reading it.
struct FileIdentity {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
};

// Maps the regular file at `path` once its first `headerSize` bytes, read
// into `header`, start with `magic` (eight bytes) and `version`, and
// `accept` takes the rest of the header for the file `file` is.
// Nothing when the file cannot be opened, read or mapped, is refused, or
// the header as mapped is not the one checked (another program wrote the
// file in place between the two). `populate` reads the whole file in at
// once.
std::shared_ptr<const MappedFile> MapFile(
    const std::string& path, std::string_view magic, std::uint32_t version, void* header,
    std::size_t headerSize, const std::function<bool(const FileIdentity& file)>& accept,
    bool populate);

// Writes the file at `path` whole or not at all: `write` writes its bytes
// to `fd`, a new temporary file beside it, returning false on a failure;
// that file is then flushed to the disk and renamed over `path`, and the
// rename made lasting. Fails with kOpenForWriting or kWrite naming `path`
// (or its folder, when only the rename could not be made lasting), having
// removed the temporary file.
util::Status WriteFileWhole(const std::string& path, const std::function<bool(int fd)>& write);

}  // namespace phonewords
