#include "cli/PhonewordHelperStart.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/PhonewordRequestFormat.h"
#include "dictionary/DataLocator.h"

using util::Status;

namespace cli {

namespace {

constexpr const char* kHelperName = "lurovan-cli-phonewords";

int CannotRun(std::FILE* err, const std::string& why) {
    std::fprintf(err, "lurovan-cli: cannot run the phoneword commands: %s\n", why.c_str());
    return 1;
}

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// A sealed memory file holding `bytes`, open for the helper to read from
// its start (not closed on exec); -1 with `why` set when it cannot be made.
int RequestFile(const std::string& bytes, std::string& why) {
    const int fd = ::memfd_create("lurovan-phoneword-request", MFD_ALLOW_SEALING);
    if (fd < 0) {
        why = SystemError("cannot hand over the request");
        return -1;
    }
    for (std::size_t put = 0; put < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = SystemError("cannot write the request");
            ::close(fd);
            return -1;
        }
        put += static_cast<std::size_t>(n);
    }
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0 ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        why = SystemError("cannot seal the request");
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int StartPhonewordHelper(PhonewordRequest request, std::FILE* out, std::FILE* err) {
    if constexpr (!LUROVAN_PHONEWORD_COMMANDS) {
        std::fputs("lurovan-cli: this build has no phoneword commands (spell and read)\n", err);
        return 1;
    }
    const dictionary::DataLocator locator = dictionary::DataLocator::ForRunningProgram();
    std::string helper;
    if (Status found = locator.HelperFile(kHelperName, helper); !found.ok())
        return CannotRun(err, found.message());
    request.dataDir = locator.DataDir();
    const std::string bytes = WritePhonewordRequest(request);
    if (bytes.size() > kPhonewordRequestHeadSize + kMaxPhonewordRequestBody)
        return CannotRun(err, "the command line is too long");
    std::string why;
    const int fd = RequestFile(bytes, why);
    if (fd < 0) return CannotRun(err, why);

    const std::string fdText = std::to_string(fd);
    const char* const argv[] = {helper.c_str(), "--request", fdText.c_str(), nullptr};
    std::fflush(out);
    std::fflush(err);
    ::execv(helper.c_str(), const_cast<char* const*>(argv));
    const std::string failed = SystemError(helper.c_str());
    ::close(fd);
    return CannotRun(err, failed);
}

}  // namespace cli
