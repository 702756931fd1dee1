/*
 * Decodes an entry through a chain of work files: the entry is staged, its combinations are
 * generated, and their dictionary matches go to a report that is read back and removed.
 * DecodeEntry and DecodeEntryFull share the writing and the reading back, and differ in what they
 * take from the open report: its start, or all of it in pieces.
 */
#include "commands/DecodeCommand.h"

#include <array>

#include "commands/EntryStaging.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/DictionaryMatcher.h"
#include "dictionary/ReportTexts.h"
#include "keypad/CombinationGenerator.h"
#include "platform/CFile.h"
#include "platform/FileName.h"

using util::Status;
using util::StatusCode;

using platform::CFile;
using platform::CString;

namespace commands {

using dictionary::DecodeDictionaryName;
using dictionary::kMatchReportFile;
using dictionary::MatchDictionary;

using keypad::GenerateCombinations;
using keypad::kCombinationsFile;

namespace {

// Stages, generates and matches; on success "matches.dat" is complete.
Status WriteMatchReport(const CString& entry) {
    StagedText staged = StageEntry(entry, StagingVariant::kDecode);
    if (!staged.status.ok()) return staged.status;
    if (Status generated = GenerateCombinations(staged.text); !generated.ok()) return generated;
    // The dictionary goes by the staged length, not the entry's: twelve digits are staged as ten
    // and matched against the dictionary for ten.
    return MatchDictionary(staged.text, DecodeDictionaryName(staged.text.size()));
}

// Opens the report, lets `read` take its bytes, then closes and removes it.
template <typename Read>
Status ReadBackReport(Read&& read) {
    CFile file;
    if (!file.Open(std::string(kMatchReportFile).c_str(), CFile::modeRead)) {
        return dictionary::matches::ReadBackOpenError();
    }
    Status status = read(file);
    // A failed read looks like a short or empty one to `read`, so the file is asked afterwards; a
    // failure `read` itself returned is kept.
    if (status.ok() && file.ReadFailed()) status = dictionary::matches::ReadBackError();
    file.Close();
    // Removed after closing, whether or not the reading succeeded.
    platform::RemoveFile(kMatchReportFile);
    return status;
}

}  // namespace

DecodeResult DecodeEntry(const CString& entry) {
    DecodeResult result;
    result.status = WriteMatchReport(entry);
    if (!result.status.ok()) return result;
    result.status = ReadBackReport([&](CFile& report) {
        std::array<char, kStatusReadLength> buffer{};
        std::size_t got = report.Read(buffer.data(), buffer.size());
        result.text = CString(buffer.data(), got);
        return Status::Ok();
    });
    // Drops what was read before the failure, so a failed decode carries no partial text.
    if (!result.status.ok()) result.text.Empty();
    return result;
}

Status DecodeEntryFull(const CString& entry, const std::function<bool(std::string_view)>& sink) {
    if (Status written = WriteMatchReport(entry); !written.ok()) return written;
    return ReadBackReport([&](CFile& report) {
        std::array<char, 64 * 1024> buffer{};
        for (;;) {
            std::size_t got = report.Read(buffer.data(), buffer.size());
            // Zero bytes mean the end or a read error; ReadBackReport tells them apart.
            if (got == 0) return Status::Ok();
            if (!sink(std::string_view(buffer.data(), got))) {
                return dictionary::matches::HandOverError();
            }
        }
    });
}

void DecodeCleanUp(const Status& failure) {
    if (failure.code() == StatusCode::kMissingDictionary) {
        platform::RemoveFile(kCombinationsFile);
    }
}

}  // namespace commands
