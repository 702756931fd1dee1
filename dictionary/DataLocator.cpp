/*
 * Works out where the program's data folder and helper lie, starting from the folder of the
 * running executable. The data folder is settled once, when a DataLocator is constructed, from the
 * given name or by SearchDataDir. DataFile then only looks inside it, while HelperFile searches
 * from the program's own folder unless the environment names the helper.
 */
#include "dictionary/DataLocator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

using util::Status;

namespace dictionary {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// `path` without "." and ".." parts, as messages show it. (std::filesystem
// would do, but would double the size of lurovan-cli, which links the C++
// runtime statically for its start-up.)
std::string Tidy(const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        // A .. removes the part before it: /opt/bin/../share/lurovan becomes /opt/share/lurovan.
        // With nothing to remove, it is dropped from an absolute path and kept in a relative one,
        // so ../x stays ../x.
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (!part.empty() && part != "." && !(part == ".." && path[0] == '/')) {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string tidy = path.starts_with('/') ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) tidy += (i > 0 ? "/" : "") + parts[i];
    return tidy.empty() ? "." : tidy;
}

// The data folders a program in `programDir` may have, most likely first.
std::string SearchDataDir(const std::string& programDir) {
    constexpr std::array kRelative = {"/../share/lurovan", "/../../share/lurovan",
                                      "/../dictionaries", "/../../dictionaries"};
    for (const char* relative : kRelative) {
        if (IsDirectory(programDir + relative)) return Tidy(programDir + relative);
    }
    return Tidy(programDir + kRelative[0]);
}

}  // namespace

std::string RunningProgramDir() {
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return ".";
    // readlink adds no terminating zero, so the returned length marks the end of the path.
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For a program in the root folder, substr(0, 0) would give an empty string.
    return slash == 0 ? "/" : program.substr(0, slash);
}

DataLocator DataLocator::ForRunningProgram() {
    const char* dataDir = std::getenv("LUROVAN_DATA_DIR");
    // An unset variable and an empty one both reach the constructor as an empty string, which
    // starts the search.
    return DataLocator(RunningProgramDir(), dataDir != nullptr ? dataDir : "");
}

// programDir_ is declared before dataDir_, so it already holds the folder when SearchDataDir reads
// it; the programDir argument has been moved from by then.
DataLocator::DataLocator(std::string programDir, std::string dataDir)
    : programDir_(std::move(programDir)),
      dataDir_(dataDir.empty() ? SearchDataDir(programDir_) : std::move(dataDir)) {}

Status DataLocator::DataFile(std::string_view name, std::string& path) const {
    path = dataDir_ + "/" + std::string(name);
    if (Exists(path)) return Status::Ok();
    return Status::NotFound("cannot find " + std::string(name) + " in " + dataDir_);
}

Status DataLocator::HelperFile(std::string_view name, std::string& path) const {
    // Taken as given: neither name nor the disk is consulted.
    if (const char* named = std::getenv("LUROVAN_PHONEWORD_HELPER"); named && *named) {
        path = named;
        return Status::Ok();
    }
    const std::string installed = Tidy(programDir_ + "/" LUROVAN_HELPER_FROM_BIN);
    for (const std::string& folder : {programDir_, installed}) {
        path = folder + "/" + std::string(name);
        if (Exists(path)) return Status::Ok();
    }
    return Status::NotFound("cannot find " + std::string(name) + " in " + installed);
}

}  // namespace dictionary
