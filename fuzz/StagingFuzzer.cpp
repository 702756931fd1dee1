// Entry staging in both variants against the plain model of it: the first
// ten bytes, padded with zero bytes, read back as one fgets line of at most
// ten characters (binary for a decode, text mode for an encode) and cut at
// the first zero byte. The encode command shows the entry, " = " and the key
// digits of what came back; no scratch file is left.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/EncodeCommand.h"
#include "commands/EntryStaging.h"
#include "fuzz/FuzzWorkDir.h"
#include "fuzz/TextModeModel.h"
#include "keypad/LetterMap.h"

using platform::CString;

using commands::EncodeEntry;
using commands::EncodeResult;
using commands::kStagedLength;
using commands::StagedText;
using commands::StageEntry;
using commands::StagingVariant;

using keypad::GetKeyDigit;

namespace {

using fuzzing::Check;

std::string ModelStaged(const std::string& entry, bool text) {
    std::string scratch = entry.substr(0, kStagedLength);
    scratch.resize(kStagedLength, '\0');
    std::vector<std::string> pieces =
        fuzzing::ModelGets(fuzzing::ModelRead(scratch, text).text, kStagedLength + 1);
    std::string line = pieces.empty() ? "" : pieces.front();
    return line.substr(0, line.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EnterWorkDir();
    if (size > 2 * kStagedLength) return 0;  // the staging takes ten bytes
    std::string entry(reinterpret_cast<const char*>(data), size);
    if (size % 2 == 0) fuzzing::WriteFile("temp.$$$", entry + entry);  // a stale scratch file

    StagedText decode = StageEntry(CString(entry), StagingVariant::kDecode);
    Check(decode.status.ok(), "decode staging failed");
    Check(decode.text == ModelStaged(entry, false), "decode staging: staged text");
    StagedText encode = StageEntry(CString(entry), StagingVariant::kEncode);
    Check(encode.status.ok(), "encode staging failed");
    Check(encode.text == ModelStaged(entry, true), "encode staging: staged text");

    EncodeResult shown = EncodeEntry(CString(entry));
    Check(shown.status.ok(), "encode failed");
    std::string expected = entry + " = ";
    for (char c : ModelStaged(entry, true)) expected += GetKeyDigit(c);
    Check(shown.text.view() == expected, "encode: status text");
    Check(!fuzzing::Exists("temp.$$$"), "scratch file removed");
    return 0;
}
