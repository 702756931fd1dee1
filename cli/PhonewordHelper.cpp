/*
 * Takes a phoneword request from an open descriptor in two steps, first a head of fixed size and
 * then the body whose length the head gives, and runs the command it describes. The head's version
 * is compared before the body is read, so a mismatch gets its own message instead of passing for a
 * damaged request. One Status carries the first failure past the remaining steps to a single
 * refusal.
 */
#include "cli/PhonewordHelper.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "cli/NumberPlanLibrary.h"
#include "cli/PhonewordCommands.h"
#include "cli/PhonewordRequestFormat.h"

using util::Status;

namespace cli {

namespace {

constexpr int kFailed = 1;

// The running program's path, as a message names it.
std::string RunningProgram() {
    std::array<char, 4096> path{};
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length))
                      : std::string("lurovan-cli-phonewords");
}

// Appends up to `bytes` bytes read from `fd` to `to`; fewer only at the end
// of the file.
Status ReadUpTo(int fd, std::size_t bytes, std::string& to) {
    const std::size_t start = to.size();
    to.resize(start + bytes);
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(fd, to.data() + start + got, bytes - got);
        // A signal that arrives before any byte was read is no failure; the same read is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            to.resize(start + got);
            return Status::IoError(std::string("cannot read the phoneword request: ") +
                                   std::strerror(errno));
        }
        // End of file leaves the status Ok even when fewer bytes came than were asked for, so the
        // caller cannot tell a short read from the status alone.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    to.resize(start + got);
    return Status::Ok();
}

// The descriptor named by "--request FD", or -1.
int RequestDescriptor(int argc, const char* const* argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--request") return -1;
    const char* text = argv[2];
    // strtol would skip leading blanks and take a sign, so the first character must be a digit;
    // this turns away "-1", " 5" and an empty argument.
    if (*text < '0' || *text > '9') return -1;
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text, &end, 10);
    // "7x" stops at the x and is refused; the upper bound of 1048576 keeps the cast to int exact.
    if (*end != '\0' || errno != 0 || fd > 1 << 20) return -1;
    return static_cast<int>(fd);
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "lurovan-cli: cannot run the phoneword commands: %s\n", why.c_str());
    return kFailed;
}

}  // namespace

int PhonewordHelperMain(int argc, const char* const* argv, std::uint32_t version) {
    const int fd = RequestDescriptor(argc, argv);
    if (fd < 0) {
        std::fputs(
            "lurovan-cli-phonewords: runs spell and read for lurovan-cli, which hands it the "
            "command; run 'lurovan-cli spell' or 'lurovan-cli read'\n",
            stderr);
        return kFailed;
    }
    std::string bytes;
    Status read = ReadUpTo(fd, kPhonewordRequestHeadSize, bytes);
    std::uint32_t found = 0;
    std::size_t length = 0;
    if (read.ok()) read = ReadPhonewordRequestHead(bytes, found, length);
    if (read.ok() && found != version) {
        ::close(fd);
        return Refuse(RunningProgram() + " is of version " + std::to_string(version) +
                      ", and this program needs version " + std::to_string(found));
    }
    // The body, and one byte more to tell a request that goes on past it.
    if (read.ok()) read = ReadUpTo(fd, std::min(length, kMaxPhonewordRequestBody) + 1, bytes);
    ::close(fd);
    PhonewordRequest request;
    if (read.ok()) read = ReadPhonewordRequest(bytes, request);
    if (!read.ok()) return Refuse(read.message());
    TakeRequest(request, std::move(bytes));
    // Nothing above this call catches exceptions, so one that got out would abort the process
    // instead of ending it with a message and status 1.
    try {
        return RunPhonewordCommand(request, stdout, stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lurovan-cli: %s\n", e.what());
        return kFailed;
    }
}

}  // namespace cli
