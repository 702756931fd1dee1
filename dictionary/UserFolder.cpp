/*
 * Finds the user's dictionary folder from the environment and fills it from the shipped set.
 * PrepareUserFolder makes the folder and its parents, tests with a probe file that it can be
 * written in, lists the dictionaries already there once, and then copies the missing ones. The
 * list compares names without regard to ASCII case, while the final rename or link guards the
 * exact name against a file that appears after the listing.
 */
#include "dictionary/UserFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "dictionary/DictionaryFiles.h"
#include "platform/FileDescriptor.h"

using util::Status;

namespace dictionary {

namespace {

// stat follows symbolic links, so a link to a folder counts as one.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives an empty string.
std::string Parent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Makes `path` and each missing folder above it, for the user alone.
bool MakeFolders(const std::string& path) {
    if (path.empty() || IsDirectory(path)) return !path.empty();
    const std::string parent = Parent(path);
    if (!parent.empty() && parent != path && !MakeFolders(parent)) return false;
    // EEXIST is success when another process made the folder after the test above; a plain file of
    // that name still fails.
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(path));
}

char LowerAsciiLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAsciiLetter(a[i]) != LowerAsciiLetter(b[i])) return false;
    }
    return true;
}

// Which of dict1.dat ... dict10.dat `folder` holds under some spelling: any
// entry, a dangling link included, whose name differs only in case of A-Z.
// Indexed by the word length.
std::array<bool, kMaxWordLength + 1> DictionariesPresent(const std::string& folder) {
    std::array<bool, kMaxWordLength + 1> present{};
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be listed counts as holding none; the copy step still refuses to
    // replace a file of the exact name.
    if (dir == nullptr) return present;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        for (std::size_t length = kMinWordLength; length <= kMaxWordLength; ++length) {
            if (SameIgnoringAsciiCase(name, *DecodeDictionaryName(length))) {
                present[length] = true;
            }
        }
    }
    ::closedir(dir);
    return present;
}

// Copies `from` into the new file open as `out`, checking every read and
// write, and syncs it.
bool CopyFile(const std::string& from, int out) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::array<char, 64 * 1024> buffer{};
    bool ok = true;
    for (long got; (got = platform::ReadSome(in, buffer.data(), buffer.size())) != 0;) {
        if (got < 0 || !platform::WriteAll(out, buffer.data(), static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // The data is synced before the caller gives the file its final name, so that name is not put
    // on contents still waiting to be written.
    return ok && ::fsync(out) == 0;
}

// Copies `from` to `folder`/`name` without ever replacing a file there.
bool CopyInWithoutReplacing(const std::string& from, const std::string& folder,
                            const std::string& name) {
    // The temporary file lies in the target folder because neither a rename nor a hard link can
    // cross file systems.
    std::string partial = folder + "/." + name + ".XXXXXX";
    const int out = ::mkostemp(partial.data(), O_CLOEXEC);
    if (out < 0) return false;
    bool ok = CopyFile(from, out);
    // close comes first in the expression so that the descriptor is released even after a failed
    // copy.
    ok = ::close(out) == 0 && ok;
    // Neither way of putting it in place replaces a file: a dictionary that
    // came meanwhile is the user's and stays. A file system that cannot
    // rename without replacing gets a hard link.
    const std::string target = folder + "/" + name;
    if (ok &&
        ::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        // After a rename the temporary name is gone and the unlink below finds nothing; after a
        // link or a failure it removes the leftover name.
        ok = errno == EEXIST ||
             (errno == EINVAL && (::link(partial.c_str(), target.c_str()) == 0 || errno == EEXIST));
    }
    ::unlink(partial.c_str());
    return ok;
}

}  // namespace

Status UserFolderPath(std::string& folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        folder = std::string(xdg) + "/lurovan";
        return Status::Ok();
    }
    if (home != nullptr && home[0] != '\0') {
        folder = std::string(home) + "/.local/share/lurovan";
        return Status::Ok();
    }
    if (xdg != nullptr && xdg[0] != '\0') {
        return Status::NotFound("HOME is not set, and XDG_DATA_HOME (" + std::string(xdg) +
                                ") is not an absolute path");
    }
    return Status::NotFound("neither XDG_DATA_HOME nor HOME is set");
}

Status PrepareUserFolder(const std::string& folder, const std::string& shippedDir) {
    const std::string dataHome = Parent(folder);
    if (!MakeFolders(dataHome)) return Status::IoError("cannot create " + dataHome);
    if (!MakeFolders(folder)) return Status::IoError("cannot create " + folder);
    // Creating a real file tests what permission bits alone would not show, such as a read-only
    // file system.
    std::string probe = folder + "/.lurovan.XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        return Status::IoError("cannot write in " + folder +
                               ": the program keeps its work files and added words there");
    }
    ::close(fd);
    ::unlink(probe.c_str());

    const std::array<bool, kMaxWordLength + 1> present = DictionariesPresent(folder);
    bool found = false;
    for (std::size_t length = kMinWordLength; length <= kMaxWordLength; ++length) {
        const std::string name = *DecodeDictionaryName(length);
        const std::string from = shippedDir + "/" + name;
        if (shippedDir.empty() || !IsRegularFile(from)) continue;
        // Set before the presence test: a folder that already has every shipped dictionary copies
        // nothing, yet must not end in the NotFound below.
        found = true;
        if (present[length]) continue;
        // A failure stops here but keeps the earlier copies; a later call finds them present and
        // goes on with the rest.
        if (!CopyInWithoutReplacing(from, folder, name))
            return Status::IoError("cannot copy " + name + " into " + folder);
    }
    if (!found) {
        return Status::NotFound("no dictionaries in " +
                                (shippedDir.empty() ? "the installation" : shippedDir));
    }
    return Status::Ok();
}

}  // namespace dictionary
