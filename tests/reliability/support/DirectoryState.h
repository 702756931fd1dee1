#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>

namespace reliability_test {

// A file's bytes that print as their size, a hash and their first bytes,
// so that a failed comparison of large files stays readable.
struct FileBytes {
    std::string bytes;
    friend bool operator==(const FileBytes&, const FileBytes&) = default;
};
void PrintTo(const FileBytes& file, std::ostream* out);
FileBytes ReadBytes(const std::string& path);

// The bytes of every dictionary file in `dir` ("dict1.dat" to "dict10.dat"
// in any letter case), by name, to compare before and after a command.
std::map<std::string, FileBytes> ReadDictionaries(const std::string& dir);

// The names in `dir` that a command uses as work files, in any letter case.
std::set<std::string> WorkFilesIn(const std::string& dir);

}  // namespace reliability_test
