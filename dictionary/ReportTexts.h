#pragma once

#include <string>
#include <string_view>

#include "keypad/CombinationGenerator.h"
#include "util/Status.h"

// Every text of a decode's match report, and every failure of writing and
// reading it back. The report is
//   "Matche(s) for NUMBER..." LF, the rule LF, then the matching words, one a
//   line, or "No Matches Found" without a line end.

namespace dictionary {

// The match report of a decode.
inline constexpr std::string_view kMatchReportFile = "matches.dat";

namespace matches {

inline constexpr std::string_view kHeaderStart = "Matche(s) for ";
inline constexpr std::string_view kHeaderEnd = "...";
inline constexpr std::string_view kRule = "---------------------------------------------------";
inline constexpr std::string_view kNoMatches = "No Matches Found";

// "Error opening 'combos.dat' for reading"
inline util::Status CombinationsOpenError() {
    return util::Status::FileError(util::StatusCode::kOpenForReading, keypad::kCombinationsFile);
}
// "Error opening 'matches.dat' for writing"
inline util::Status CreateError() {
    return util::Status::FileError(util::StatusCode::kOpenForWriting, kMatchReportFile);
}
// "Error writing 'matches.dat'"
inline util::Status WriteError() {
    return util::Status::FileError(util::StatusCode::kWrite, kMatchReportFile);
}
// "Error reading 'NAME'": "combos.dat" or the dictionary.
inline util::Status ReadError(std::string_view name) {
    return util::Status::FileError(util::StatusCode::kRead, name);
}
// "Error opening 'matches.dat' for reading", when the report is read back.
inline util::Status ReadBackOpenError() {
    return util::Status::FileError(util::StatusCode::kOpenForReading, kMatchReportFile);
}
// "Error reading 'matches.dat'"
inline util::Status ReadBackError() { return ReadError(kMatchReportFile); }
// "Error writing the report": the one who takes the whole report refused it.
inline util::Status HandOverError() {
    return util::Status::Failure(util::StatusCode::kWrite, "Error writing the report");
}

}  // namespace matches

}  // namespace dictionary
