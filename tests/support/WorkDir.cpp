/*
 * Gives tests byte-exact file helpers and a temporary directory to work in. The fixture changes
 * the directory of the whole process, so relative names in a test land there until TearDown goes
 * back.
 */
#include "tests/support/WorkDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace support_test {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Exists(const std::string& path) {
    // lstat does not follow links, so a dangling symbolic link exists too.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::string DrainStream(std::FILE* stream) {
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, stream)) text.append(buffer, got);
    std::fclose(stream);
    return text;
}

void WorkDirTest::SetUp() {
    // mkdtemp replaces the X's in place, so the array must be writable and holds the real name
    // afterwards.
    char pattern[] = "/tmp/lurovan-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
}

void WorkDirTest::TearDown() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // A test may have taken the owner's rights off the directory, which would keep its entries
    // from being removed.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace support_test
