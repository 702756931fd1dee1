#pragma once

// PhonewordRequest in bytes, as the front end hands it to the phoneword
// helper through a file descriptor. The bytes begin with a head that every
// version keeps: eight bytes naming the format, then the version (four
// bytes, least significant first), so that a helper of another version
// says so rather than misreading the rest. Then the length of the body,
// and the body.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/PhonewordRequest.h"
#include "util/Status.h"

namespace cli {

// The head's size: name, version and the body's length.
inline constexpr std::size_t kPhonewordRequestHeadSize = 16;
// The longest body taken; a command line holds far less.
inline constexpr std::size_t kMaxPhonewordRequestBody = std::size_t{64} << 20;

// `request` as bytes of kPhonewordRequestVersion.
std::string WritePhonewordRequest(const PhonewordRequest& request);

// Replaces this process, by exec, with the helper program `helper`, handing
// it `bytes` as "--request FD" (cli/PhonewordHelper.h): FD is a sealed
// memory file holding them, open from its start. Returns only when that
// cannot be done, with `why` set to what failed.
void ExecPhonewordHelper(const std::string& helper, const std::string& bytes, std::string& why);

// From the head at the start of `bytes`: the request's version and the
// length of its body. Fails with kCorrupt when the bytes are no request.
[[nodiscard]] util::Status ReadPhonewordRequestHead(std::string_view bytes, std::uint32_t& version,
                                                    std::size_t& bodyLength);

// `bytes`, a whole request of kPhonewordRequestVersion, into `request`,
// checking each value as the command table's reading of the options
// (cli/PhonewordOptions.h) leaves it. Fails with kCorrupt, saying what is
// wrong, when it is anything else. Only the bytes WritePhonewordRequest
// makes are taken: an unset value is zero or empty.
[[nodiscard]] util::Status ReadPhonewordRequest(std::string_view bytes, PhonewordRequest& request);

}  // namespace cli
