// The phoneword request's writer (cli/PhonewordRequestFormat.h).

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/PhonewordRequestFormat.h"
#include "cli/PhonewordRequestLayout.h"

namespace cli {

namespace {

using namespace request_layout;

// Least significant byte first whatever the machine's own order: 1000 is 0x3E8 and goes out as E8
// 03 00 00.
void PutNumber(std::string& to, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) to += static_cast<char>((value >> shift) & 0xFF);
}

// The length in front lets the text hold zero bytes and line ends without escaping.
void PutText(std::string& to, std::string_view text) {
    PutNumber(to, static_cast<std::uint32_t>(text.size()));
    to += text;
}

// Takes five bytes whether set or not; the reader relies on that and insists on a zero number when
// the flag is 0.
void PutCount(std::string& to, const std::optional<std::size_t>& count) {
    to += static_cast<char>(count ? 1 : 0);
    PutNumber(to, count ? static_cast<std::uint32_t>(*count) : 0);
}

// Reads errno, so it has to be called before close or another call that may change it.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// A sealed memory file holding `bytes`, open from its start and left open
// across exec; -1, with `why` set, when it cannot be made.
int PhonewordRequestFile(const std::string& bytes, std::string& why) {
    // MFD_CLOEXEC is left out so that the descriptor survives exec, and without MFD_ALLOW_SEALING
    // adding the seals below would fail.
    const int fd = ::memfd_create("lurovan-phoneword-request", MFD_ALLOW_SEALING);
    if (fd < 0) {
        why = SystemError("cannot hand over the request");
        return -1;
    }
    for (std::size_t put = 0; put < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        // An interrupted write is tried again from the same place; a short one goes on from `put`.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = SystemError("cannot write the request");
            ::close(fd);
            return -1;
        }
        put += static_cast<std::size_t>(n);
    }
    // The seals come after the writing, which F_SEAL_WRITE would refuse. The writes left the
    // offset at the end, and the helper inherits it with the descriptor, so it goes back to 0.
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0 ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        why = SystemError("cannot seal the request");
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void ExecPhonewordHelper(const std::string& helper, const std::string& bytes, std::string& why) {
    const int fd = PhonewordRequestFile(bytes, why);
    if (fd < 0) return;
    const std::string fdText = std::to_string(fd);
    const char* const argv[] = {helper.c_str(), "--request", fdText.c_str(), nullptr};
    ::execv(helper.c_str(), const_cast<char* const*>(argv));
    // Reached only when execv failed, as success does not return; the message is made before close
    // can change errno.
    why = helper + ": " + std::strerror(errno);
    ::close(fd);
}

// The order of the fields must match ReadPhonewordRequest step by step, since nothing in the body
// names them.
std::string WritePhonewordRequest(const PhonewordRequest& request) {
    std::string body;
    body += static_cast<char>(request.verb == PhonewordVerb::kSpell ? 0 : 1);
    std::uint8_t switches = 0;
    if (request.spellAll) switches |= kSpellAll;
    if (request.allWords) switches |= kAllWords;
    if (request.count) switches |= kCount;
    if (request.json) switches |= kJson;
    if (request.batch) switches |= kBatch;
    body += static_cast<char>(switches);
    PutCount(body, request.top);
    PutCount(body, request.keep);
    PutCount(body, request.maxWords);
    body += static_cast<char>(request.region ? 1 : 0);
    // The flag alone tells a region given as empty from one not given.
    PutText(body, request.region ? *request.region : std::string());
    PutText(body, request.usage);
    PutText(body, request.dataDir);
    PutNumber(body, static_cast<std::uint32_t>(request.entries.size()));
    for (const std::string& entry : request.entries) PutText(body, entry);

    // The head is built after the body because it holds the body's length: 8 + 4 + 4 = 16 bytes,
    // kPhonewordRequestHeadSize.
    std::string bytes(kName);
    PutNumber(bytes, kPhonewordRequestVersion);
    PutNumber(bytes, static_cast<std::uint32_t>(body.size()));
    return bytes + body;
}

}  // namespace cli
