#pragma once

#include <string>
#include <string_view>

#include "platform/CString.h"
#include "util/EntryLength.h"
#include "util/Status.h"

namespace commands {

// The scratch file an entry passes through before a command works on it.
inline constexpr std::string_view kScratchFile = "temp.$$$";
// The one message not built from a file name (util/Status.h): the decode's
// failure to open the scratch file again.
inline constexpr std::string_view kDecodeScratchOpenError = "Error Opening 'temp.$$$' for reading";
inline constexpr std::size_t kStagedLength = util::kMaxEntryLength;

// The decode reads the scratch file back in binary mode, the encode in text
// mode; their messages for a failed read-back differ in one letter.
enum class StagingVariant { kDecode, kEncode };

struct StagedText {
    util::Status status;
    std::string text;  // at most 10 characters, up to the first zero byte
};

// Writes the first 10 bytes of `entry`, padded with zero bytes, to
// "temp.$$$", reads one line of at most 10 characters back and removes the
// file. Failures: "Error opening 'temp.$$$' for writing"; "Error writing
// 'temp.$$$'" (the file is removed); the variant's read message, "Error
// Opening 'temp.$$$' for reading" (decode) or "Error opening 'temp.$$$' for
// reading" (encode), after which the file stays; "Error reading 'temp.$$$'".
StagedText StageEntry(const platform::CString& entry, StagingVariant variant);

}  // namespace commands
