/*
 * Takes snapshots of a folder for tests to compare before and after a command. Both listings
 * lower-case each entry's name to decide whether it counts, but report the name as it is spelled
 * on disk.
 */
#include "tests/reliability/support/DirectoryState.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/WorkDir.h"

namespace reliability_test {
namespace {

// Changes only the ASCII letters, whatever the locale.
std::string Lower(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// Matches the whole name, so "dict10.dat" passes but "dict11.dat" and "dict03.dat" do not.
bool IsDictionaryName(const std::string& lower) {
    for (int n = 1; n <= 10; ++n) {
        if (lower == "dict" + std::to_string(n) + ".dat") return true;
    }
    return false;
}

}  // namespace

void PrintTo(const FileBytes& file, std::ostream* out) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Each step depends on all the bytes before it, so files of equal size and equal start
    // normally still print differently.
    for (unsigned char c : file.bytes) hash = (hash ^ c) * 0x100000001b3ULL;
    *out << file.bytes.size() << " bytes, hash " << std::hex << hash << std::dec << ", starting ";
    ::testing::internal::UniversalPrint(file.bytes.substr(0, 40), out);
}

FileBytes ReadBytes(const std::string& path) { return {support_test::ReadFile(path)}; }

std::map<std::string, FileBytes> ReadDictionaries(const std::string& dir) {
    std::map<std::string, FileBytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // The key keeps its letter case, so "dict3.dat" and "DICT3.DAT" stay two entries.
        if (IsDictionaryName(Lower(name)) && entry.is_regular_file()) {
            files[name] = ReadBytes(entry.path().string());
        }
    }
    return files;
}

std::set<std::string> WorkFilesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        std::string lower = Lower(name);
        if (lower == "temp.$$$" || lower == "combos.dat" || lower == "matches.dat") {
            names.insert(name);
        }
    }
    return names;
}

}  // namespace reliability_test
