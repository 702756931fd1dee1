#include "platform/FileName.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/FileDescriptor.h"
#include "platform/WorkFiles.h"

namespace platform {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// Names that are looked up in the working directory, not as paths.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos;
}

// The directory entry that matches `name` ignoring case: its exact spelling
// when listed, else the first match in byte order; empty when none matches.
std::string FindInDirectory(std::string_view name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("."), &::closedir);
    if (!dir) return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view candidate(entry->d_name);
        if (!EqualIgnoringAsciiCase(candidate, name)) continue;
        if (candidate == name) return best.assign(candidate);
        if (best.empty() || candidate < best) best.assign(candidate);
    }
    return best;
}

}  // namespace

std::string ResolveFileName(std::string_view name) {
    std::string exact(name);
    if (!IsPlainName(name)) return exact;
    struct stat info {};
    if (::lstat(exact.c_str(), &info) == 0) return exact;
    std::string found = FindInDirectory(name);
    return found.empty() ? exact : found;
}

int OpenNamedFile(std::string_view name, int flags) {
    std::string exact(name);
    if (!IsPlainName(name)) return OpenRegularFile(exact, flags);
    // Without O_CREAT, so that a file spelt otherwise is not shadowed by a
    // new one of the exact spelling.
    int fd = OpenRegularFile(exact, flags & ~O_CREAT);
    if (fd >= 0 || errno != ENOENT) return fd;
    std::string found = FindInDirectory(name);
    if (found.empty()) {
        if ((flags & O_CREAT) == 0) return -1;
        found = exact;
    }
    return OpenRegularFile(found, flags);
}

// unlink, not remove(3): a directory of that name is never removed.
bool RemoveFile(std::string_view name) {
    std::string exact(name);
    SignalsHeld held;  // the file and its record as a work file go together
    if (::unlink(exact.c_str()) == 0) {
        ForgetWorkFile(exact);
        return true;
    }
    if (errno != ENOENT || !IsPlainName(name)) return false;
    std::string found = FindInDirectory(name);
    if (found.empty() || ::unlink(found.c_str()) != 0) return false;
    ForgetWorkFile(found);
    return true;
}

}  // namespace platform
