#include "platform/FileName.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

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

}  // namespace

std::string ResolveFileName(std::string_view name) {
    std::string exact(name);
    if (exact.empty() || exact.find('/') != std::string::npos) return exact;

    struct stat info {};
    if (::lstat(exact.c_str(), &info) == 0) return exact;

    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("."), &::closedir);
    if (!dir) return exact;
    std::string best;
    bool found = false;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view candidate(entry->d_name);
        if (!EqualIgnoringAsciiCase(candidate, name)) continue;
        if (!found || candidate < best) {
            best.assign(candidate);
            found = true;
        }
    }
    return found ? best : exact;
}

// unlink, not remove(3): a directory of that name is never removed.
bool RemoveFile(std::string_view name) { return ::unlink(ResolveFileName(name).c_str()) == 0; }

}  // namespace platform
