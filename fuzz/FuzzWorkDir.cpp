/*
 * Moves the process once into a fresh temporary directory and gives the harnesses whole-file
 * binary reads and writes. Setup and write failures stop the run through Check, while a file that
 * cannot be opened for reading just gives empty text.
 */
#include "fuzz/FuzzWorkDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fuzzing {

const std::string& EnterWorkDir() {
    // Never destroyed, so that the handler at exit still finds the path.
    static const std::string* const dir = [] {
        std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        auto* path = new std::string(base + "/lurovan-fuzz-XXXXXX");
        Check(::mkdtemp(path->data()) != nullptr, "mkdtemp");
        Check(::chdir(path->c_str()) == 0, "chdir");
        // Runs on a normal exit only: the abort in Check skips it, so a failed run leaves its
        // directory and files behind.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*dir, ignored);
        });
        return path;
    }();
    return *dir;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error in the last bytes also shows in fail() below.
    out.close();
    Check(!out.fail(), "writing a fuzz input file");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
