/*
 * Checks how a Status reports success and failure: its code, its message and the broader kind the
 * code belongs to. The tables pair statuses, built directly or by the dictionary helpers, with the
 * exact values expected, and one loop runs over each table. The last test covers calls that must
 * end the process instead of returning a Status.
 */
#include <gtest/gtest.h>

#include "commands/EntryStaging.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/ReportTexts.h"
#include "util/Status.h"

using util::Status;
using util::StatusCode;
using util::StatusKind;

using commands::kDecodeScratchOpenError;
using commands::kScratchFile;

using dictionary::MissingDictionaryFiles;

namespace {

TEST(StatusTest, OkHasNoCodeAndNoMessage) {
    // A default-made Status and Ok() must not differ, so both go through the same checks.
    for (const Status& status : {Status(), Status::Ok()}) {
        EXPECT_TRUE(status.ok());
        EXPECT_EQ(status.code(), StatusCode::kOk);
        EXPECT_EQ(status.message(), "");
    }
}

TEST(StatusTest, EachFailureCarriesItsCodeAndTheMessageBuiltForIt) {
    struct Case {
        Status status;
        StatusCode code;
        const char* message;
    };
    // Messages are compared letter by letter, as the user would see them. FileError builds its
    // text from the code and the file name, while Failure takes a finished text: that is how
    // "Error Opening 'temp.$$$' for reading", with its capital O, can share a code with "Error
    // opening 'combos.dat' for reading".
    const Case cases[] = {
        {Status::FileError(StatusCode::kOpenForReading, "combos.dat"), StatusCode::kOpenForReading,
         "Error opening 'combos.dat' for reading"},
        {Status::FileError(StatusCode::kOpenForWriting, kScratchFile), StatusCode::kOpenForWriting,
         "Error opening 'temp.$$$' for writing"},
        {Status::FileError(StatusCode::kRead, "dict10.dat"), StatusCode::kRead,
         "Error reading 'dict10.dat'"},
        {Status::FileError(StatusCode::kWrite, "Dict3.dat"), StatusCode::kWrite,
         "Error writing 'Dict3.dat'"},
        {MissingDictionaryFiles(), StatusCode::kMissingDictionary, "Missing Dictionary Files"},
        {Status::Failure(StatusCode::kOpenForReading, std::string(kDecodeScratchOpenError)),
         StatusCode::kOpenForReading, "Error Opening 'temp.$$$' for reading"},
        {dictionary::matches::CombinationsOpenError(), StatusCode::kOpenForReading,
         "Error opening 'combos.dat' for reading"},
        {dictionary::matches::CreateError(), StatusCode::kOpenForWriting,
         "Error opening 'matches.dat' for writing"},
        {dictionary::matches::WriteError(), StatusCode::kWrite, "Error writing 'matches.dat'"},
        {dictionary::matches::ReadBackOpenError(), StatusCode::kOpenForReading,
         "Error opening 'matches.dat' for reading"},
        {dictionary::matches::ReadBackError(), StatusCode::kRead, "Error reading 'matches.dat'"},
        {dictionary::matches::HandOverError(), StatusCode::kWrite, "Error writing the report"},
    };
    for (const Case& c : cases) {
        // The message is added to the output because a failure inside the loop would otherwise not
        // show which row it came from.
        EXPECT_FALSE(c.status.ok()) << c.message;
        EXPECT_EQ(c.status.code(), c.code) << c.message;
        EXPECT_EQ(c.status.message(), c.message);
    }
}

TEST(StatusTest, EachCodeIsOfOneKind) {
    struct Case {
        Status status;
        StatusKind kind;
    };
    // Several codes may share a kind: opening for reading, opening for writing, reading and
    // writing all come out as kIo. A new code needs a row here to have its kind checked.
    const Case cases[] = {
        {Status::Ok(), StatusKind::kOk},
        {MissingDictionaryFiles(), StatusKind::kNotFound},
        {Status::NotFound("no dictionaries in /usr/share/lurovan"), StatusKind::kNotFound},
        {Status::BadInput("'!' has no place in one"), StatusKind::kBadInput},
        {Status::Corrupt("commonness.dat is cut short"), StatusKind::kCorrupt},
        {Status::IoError("cannot create /home/a"), StatusKind::kIo},
        {Status::FileError(StatusCode::kOpenForReading, "combos.dat"), StatusKind::kIo},
        {Status::FileError(StatusCode::kOpenForWriting, "combos.dat"), StatusKind::kIo},
        {Status::FileError(StatusCode::kRead, "combos.dat"), StatusKind::kIo},
        {dictionary::matches::WriteError(), StatusKind::kIo},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status.kind(), c.kind) << c.status.message();
}

// A code that has no file message is a programming error, never passed
// off as some other failure.
TEST(StatusDeathTest, AFileMessageForAnotherCodeAborts) {
    // EXPECT_DEATH runs each call in a child process, so the abort does not end the test run; the
    // empty pattern accepts whatever is printed. The first two codes are real failures without a
    // file message, and the third is refused because kOk is no failure.
    EXPECT_DEATH((void)Status::FileError(StatusCode::kMissingDictionary, "dict1.dat"), "");
    EXPECT_DEATH((void)Status::FileError(StatusCode::kBadInput, "dict1.dat"), "");
    EXPECT_DEATH((void)Status::Failure(StatusCode::kOk, "fine"), "");
}

}  // namespace
