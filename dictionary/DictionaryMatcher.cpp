#include "dictionary/DictionaryMatcher.h"

#include <memory>

#include "dictionary/BlockMatcher.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/ProductMatcher.h"
#include "keypad/CombinationGenerator.h"
#include "keypad/CombinationSpace.h"
#include "platform/CrtFile.h"
#include "platform/FileName.h"

namespace {

constexpr std::string_view kHeaderEnd = "\n---------------------------------------------------\n";
constexpr std::string_view kNoMatches = "No Matches Found";

}  // namespace

Status MatchDictionary(std::string_view number, const std::optional<std::string>& dictionaryName) {
    std::unique_ptr<CrtFile> dictionary;
    if (dictionaryName) dictionary = CrtFile::Open(*dictionaryName, "rt");
    if (!dictionary) return Status::Failure(std::string(kMissingDictionaryFiles));
    auto combos = CrtFile::Open(kCombinationsFile, "rt");
    if (!combos) return Status::Failure("Error opening 'combos.dat' for reading");
    auto report = CrtFile::Open(kMatchReportFile, "wt");
    if (!report) return Status::Failure("Error opening 'matches.dat' for writing");

    report->PutS("Matche(s) for ");
    report->PutS(number);
    report->PutS("...");
    report->PutS(kHeaderEnd);

    // The file the generator wrote for this number takes the short way; any
    // other file is matched line against line.
    std::optional<MatchPass> pass =
        MatchProduct(CombinationSpace(number), *combos, *dictionary, *dictionaryName, *report);
    if (!pass) pass = MatchInBlocks(*combos, *dictionary, *dictionaryName, *report);
    Status status = pass->status;
    if (status.ok() && !pass->matched && !report->PutS(kNoMatches)) {
        status = Status::Failure(std::string(kReportWriteError));
    }

    combos->Close();
    dictionary->Close();
    bool reportClosed = report->Close();
    if (status.ok() && !reportClosed) status = Status::Failure(std::string(kReportWriteError));
    if (!status.ok()) {
        platform::RemoveFile(kMatchReportFile);
        return status;
    }
    platform::RemoveFile(kCombinationsFile);
    return Status::Ok();
}
