#pragma once

#include <optional>
#include <string>

#include "dictionary/MatchPass.h"
#include "keypad/CombinationSpace.h"
#include "platform/CrtFile.h"

// The match lines for a combinations file that holds exactly what the
// generator writes. Reads `combos` through from its start; when its words
// are the combinations of `space`, in order and nothing else, counts the
// dictionary's words by their place in `space` in one read of the
// dictionary, and writes the lines MatchInBlocks would write. When the file
// is anything else, nothing is written, `combos` is back at its start and
// the result is empty. Memory: one byte per combination of `space`.
std::optional<MatchPass> MatchProduct(const CombinationSpace& space, CrtFile& combos,
                                      CrtFile& dictionary, const std::string& dictionaryName,
                                      CrtFile& report);
