/*
 * Passes an entry through a scratch file and returns the line read back, which cuts it to the
 * staged length and ends it at the first zero byte or line end. The variant chooses the read mode
 * and the message for a failed reopening.
 */
#include "commands/EntryStaging.h"

#include <array>
#include <cstring>

#include "platform/CFile.h"
#include "platform/CrtFile.h"
#include "platform/FileName.h"

using util::Status;
using util::StatusCode;

using platform::CFile;
using platform::CrtFile;
using platform::CString;

namespace commands {

StagedText StageEntry(const CString& entry, StagingVariant variant) {
    std::array<char, kStagedLength> bytes{};
    std::size_t count = std::min<std::size_t>(entry.view().size(), kStagedLength);
    std::memcpy(bytes.data(), entry.view().data(), count);

    CFile scratch;
    if (!scratch.Open(std::string(kScratchFile).c_str(), CFile::modeCreate | CFile::modeWrite)) {
        return {Status::FileError(StatusCode::kOpenForWriting, kScratchFile), {}};
    }
    bool written = scratch.Write(bytes.data(), bytes.size());
    // Close stands first so that it runs even after a failed write, and the file is closed before
    // it is removed.
    if (!scratch.Close() || !written) {
        platform::RemoveFile(kScratchFile);
        return {Status::FileError(StatusCode::kWrite, kScratchFile), {}};
    }

    bool decode = variant == StagingVariant::kDecode;
    auto in = CrtFile::Open(kScratchFile, decode ? "rb" : "rt");
    if (!in) {
        // The decode's message spells "Opening" with a capital O.
        return {decode ? Status::Failure(StatusCode::kOpenForReading,
                                         std::string(kDecodeScratchOpenError))
                       : Status::FileError(StatusCode::kOpenForReading, kScratchFile),
                {}};
    }
    // One byte more than the ten characters for Gets' terminator, and zeroed so that reading
    // nothing gives an empty text.
    std::array<char, kStagedLength + 1> staged{};
    in->Gets(staged.data(), static_cast<int>(staged.size()));
    bool readOk = !in->ReadFailed();
    in->Close();
    platform::RemoveFile(kScratchFile);
    if (!readOk) return {Status::FileError(StatusCode::kRead, kScratchFile), {}};
    return {Status::Ok(), std::string(staged.data())};
}

}  // namespace commands
