#pragma once

#include <string>
#include <string_view>

namespace support_test {

// The matcher as first designed: for every line of "combos.dat", the whole
// dictionary is read again from its start and every equal line is written.
// Lines are read character by character in text mode, so it shares nothing
// with the block matcher but the stream's translation. Returns false when a
// file does not open. Leaves "combos.dat" in place.
bool ReferenceMatch(std::string_view number, const std::string& dictionaryName,
                    const std::string& reportName);

}  // namespace support_test
