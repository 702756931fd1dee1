// The phoneword helper's request reader on any bytes, as they come and as
// the body of a request with a head of this version: it takes only what
// the writer makes, so a request it takes is written back byte for byte,
// and what it refuses is damage of the kind it says.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/PhonewordRequestFormat.h"
#include "fuzz/FuzzWorkDir.h"

namespace {

using fuzzing::Check;

void TryRead(const std::string& bytes) {
    cli::PhonewordRequest request;
    const util::Status status = cli::ReadPhonewordRequest(bytes, request);
    if (!status.ok()) {
        Check(status.kind() == util::StatusKind::kCorrupt, "a refusal is damage");
        Check(!status.message().empty(), "a refusal says why");
        return;
    }
    Check(cli::WritePhonewordRequest(request) == bytes, "a request taken is written back");
    Check(request.batch != !request.entries.empty(), "entries or a batch");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TryRead(std::string(input));
    // The same bytes as the body of a request of this version.
    std::string headed = cli::WritePhonewordRequest({}).substr(0, cli::kPhonewordRequestHeadSize);
    for (std::size_t i = 0; i < 4; ++i)
        headed[12 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    TryRead(headed + std::string(input));
    return 0;
}
