#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/EntryLength.h"
#include "util/Status.h"

namespace dictionary {

// Words of length 1 to 10 live in one file per length in the working
// directory. A decode names them "dict1.dat" to "dict10.dat", the add-word
// command "Dict1.dat" to "Dict10.dat"; names resolve without regard to
// case, so both reach the same file. No other length has a file.
inline constexpr std::size_t kMinWordLength = 1;
inline constexpr std::size_t kMaxWordLength = util::kMaxEntryLength;

std::optional<std::string> DecodeDictionaryName(std::size_t length);
std::optional<std::string> AddWordDictionaryName(std::size_t length);

inline constexpr std::string_view kMissingDictionaryFiles = "Missing Dictionary Files";
// "Missing Dictionary Files", with StatusCode::kMissingDictionary.
inline util::Status MissingDictionaryFiles() {
    return util::Status::Failure(util::StatusCode::kMissingDictionary,
                                 std::string(kMissingDictionaryFiles));
}

// Appends LF and the word's bytes to the existing dictionary file for its
// length ("Dict3.dat" for three characters); never creates one.
//
// Fails with "Missing Dictionary Files" when the word's length has no file
// or the file cannot be opened for writing; with "Error writing 'Dict3.dat'"
// when the bytes cannot be written and synced, in which case the file is cut
// back to its former length. Success means the bytes are on the disk.
util::Status AppendDictionaryWord(std::string_view word);

}  // namespace dictionary
