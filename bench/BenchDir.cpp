/*
 * Gives a benchmark a temporary working directory. The static helpers resolve names against the
 * process's current directory, so they need a live BenchDir to land there. A failed set-up step or
 * helper ends the run through Abort.
 */
#include "BenchDir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

[[noreturn]] void Abort(const std::string& what) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

BenchDir::BenchDir() {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/lurovan-bench-XXXXXX";
    if (!::mkdtemp(pattern)) Abort("mkdtemp");
    dir_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
}

BenchDir::~BenchDir() {
    // The error_code overloads keep the destructor from throwing.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

void BenchDir::CopyShippedDictionary(const std::string& name) {
    std::error_code error;
    std::filesystem::copy_file(std::string(LUROVAN_DICTIONARY_DIR) + "/" + name, name,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) Abort("copy " + name + ": " + error.message());
}

std::string BenchDir::Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) Abort("read " + name);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void BenchDir::Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes buffered bytes, so a late write failure is caught too.
    out.close();
    if (!out) Abort("write " + name);
}
