#include "phonewords-app/WorkFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "phonewords/WordData.h"
#include "platform/FileName.h"

namespace phonewords_app {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Makes `path` and the folders above it that are missing, for the user alone.
bool MakeFolders(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    std::string parent = std::filesystem::path(path).parent_path().string();
    if (!parent.empty() && parent != path && !MakeFolders(parent)) return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Copies `from` to `name` in the working directory under a temporary name,
// then links it into place, which never replaces a file: an interrupted copy
// leaves no short dictionary behind.
bool CopyInWithoutReplacing(const std::string& from, const std::string& name) {
    std::string partial = "." + name + ".XXXXXX";
    int out = ::mkstemp(partial.data());
    if (out < 0) return false;
    ::close(out);
    std::error_code failed;
    std::filesystem::copy_file(from, partial, std::filesystem::copy_options::overwrite_existing,
                               failed);
    bool placed = !failed && (::link(partial.c_str(), name.c_str()) == 0 || errno == EEXIST);
    ::unlink(partial.c_str());
    return placed;
}

bool EnterUserFolder(QString* error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string dataHome;
    if (xdg != nullptr && xdg[0] == '/') {
        dataHome = xdg;
    } else if (home != nullptr && home[0] != '\0') {
        dataHome = std::string(home) + "/.local/share";
    } else {
        *error = xdg != nullptr && xdg[0] != '\0'
                     ? QString("HOME is not set, and XDG_DATA_HOME (%1) is not an absolute path")
                           .arg(xdg)
                     : QString("neither XDG_DATA_HOME nor HOME is set");
        return false;
    }
    std::string work = dataHome + "/lurovan";
    if (!MakeFolders(work)) {
        *error = QString("cannot create %1").arg(Text(work));
        return false;
    }
    if (::chdir(work.c_str()) != 0) {
        *error = QString("cannot work in %1").arg(Text(work));
        return false;
    }
    std::string probe = ".lurovan.XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        *error = QString(
                     "cannot write in %1: the program keeps its work files and added words "
                     "there")
                     .arg(Text(work));
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());

    std::optional<phonewords::WordDataFiles> data =
        phonewords::FindWordDataFiles(phonewords::ProgramDir());
    std::string shipped =
        data ? std::filesystem::path(data->commonness).parent_path().string() : std::string();
    bool found = false;
    for (int length = 1; length <= 10; ++length) {
        std::string name = "dict" + std::to_string(length) + ".dat";
        std::string from = shipped + "/" + name;
        struct stat info {};
        if (shipped.empty() || ::stat(from.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        found = true;
        // Names are read without regard to the case of A-Z: "Dict5.dat" already is dict5.dat.
        if (::lstat(platform::ResolveFileName(name).c_str(), &info) == 0) continue;
        if (!CopyInWithoutReplacing(from, name)) {
            *error = QString("cannot copy %1 into %2").arg(Text(name), Text(work));
            return false;
        }
    }
    if (!found) {
        *error = QString("no dictionaries in %1")
                     .arg(shipped.empty() ? "the installation" : Text(shipped));
        return false;
    }
    return true;
}

}  // namespace

bool EnterWorkFolder(const QString& directory, QString* error) {
    if (directory.isEmpty()) return EnterUserFolder(error);
    QFileInfo info(directory);
    if (!info.isDir()) {
        *error = QString("'%1' is not a directory").arg(directory);
        return false;
    }
    if (!QDir::setCurrent(directory)) {
        *error = QString("cannot work in '%1'").arg(directory);
        return false;
    }
    return true;
}

}  // namespace phonewords_app
