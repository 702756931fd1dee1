#pragma once

#include <functional>
#include <string_view>

#include "platform/CString.h"
#include "util/Status.h"

namespace commands {

inline constexpr std::size_t kStatusReadLength = 500;

struct DecodeResult {
    util::Status status;
    platform::CString text;  // the status text: the report's first 500 bytes
};

// The work of a decode between the prompt and the display: stages the
// entry, writes "combos.dat", matches it against the dictionary for the
// staged number's length into "matches.dat", and reads back the report's
// first 500 bytes, removing each work file when done with it. Failures carry
// the user-facing message; see DecodeCleanUp for what the caller removes.
DecodeResult DecodeEntry(const platform::CString& entry);

// As DecodeEntry, but hands the whole report to `sink` in pieces instead of
// its first 500 bytes. `sink` returns false to report a failed write.
util::Status DecodeEntryFull(const platform::CString& entry,
                             const std::function<bool(std::string_view)>& sink);

// The clean-up a front end runs after showing a decode's failure: after a
// missing dictionary (StatusCode::kMissingDictionary) the combinations file
// is removed.
void DecodeCleanUp(const util::Status& failure);

}  // namespace commands
