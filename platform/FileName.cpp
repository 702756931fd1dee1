#include "platform/FileName.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/FileDescriptor.h"
#include "platform/WorkFiles.h"

namespace platform {
namespace {

SpellingReporter g_reporter = nullptr;
// Names whose spellings were looked for since the reporter was set: each is
// reported once, and a command asking again (a work file is made, read back
// and removed) need not look again when the lower-case spelling is there.
std::vector<std::string> g_looked;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

// Names that are looked up in the working directory, not as paths.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos;
}

// The directory's entries that equal `lower` once A-Z are lowered, in byte
// order.
std::vector<std::string> Spellings(const std::string& lower) {
    std::vector<std::string> found;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("."), &::closedir);
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view candidate(entry->d_name);
        if (candidate.size() == lower.size() && LowerCase(candidate) == lower) {
            found.emplace_back(candidate);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::string ResolveFileName(std::string_view name) {
    if (!IsPlainName(name)) return std::string(name);
    const std::string lower = LowerCase(name);
    // Without anyone to tell about other spellings, the lower-case one wins
    // at once when it is there, and the directory need not be read.
    const bool lookedBefore = std::find(g_looked.begin(), g_looked.end(), lower) != g_looked.end();
    struct stat info {};
    if ((g_reporter == nullptr || lookedBefore) && ::lstat(lower.c_str(), &info) == 0) {
        return lower;
    }
    if (g_reporter != nullptr && !lookedBefore) g_looked.push_back(lower);
    std::vector<std::string> spellings = Spellings(lower);
    if (spellings.empty()) return std::string(name);
    const bool hasLower = std::binary_search(spellings.begin(), spellings.end(), lower);
    std::string chosen = hasLower ? lower : spellings.front();
    if (spellings.size() > 1 && g_reporter != nullptr && !lookedBefore)
        g_reporter(chosen, spellings);
    return chosen;
}

int OpenNamedFile(std::string_view name, int flags) {
    return OpenRegularFile(ResolveFileName(name), flags);
}

// unlink, not remove(3): a directory of that name is never removed.
bool RemoveFile(std::string_view name) {
    const std::string resolved = ResolveFileName(name);
    SignalsHeld held;  // the file and its record as a work file go together
    if (::unlink(resolved.c_str()) != 0) return false;
    ForgetWorkFile(resolved);
    return true;
}

void SetSpellingReporter(SpellingReporter reporter) {
    g_reporter = reporter;
    g_looked.clear();
}

}  // namespace platform
