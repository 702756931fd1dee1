#pragma once

#include <string>

#include "dictionary/LineReader.h"
#include "platform/CrtFile.h"
#include "util/Status.h"

namespace dictionary {

// What a pass that writes the match lines of the report gives back: a
// failure, or success and whether it wrote any line.
struct MatchPass {
    util::Status status;
    bool matched = false;
};

// Writes to `report` each line of `combos`, from where it stands to its end,
// that equals a line of `dictionary`, each followed by '\n', in the order of
// `combos` and as often as the dictionary holds it: the lines a comparison
// of every combination with every dictionary line gives, whatever the files
// hold. Combinations are taken a block at a time and the dictionary is read
// once per block, so memory stays fixed whatever the sizes of the files.
MatchPass MatchInBlocks(LineReader& combos, platform::CrtFile& dictionary,
                        const std::string& dictionaryName, platform::CrtFile& report);

}  // namespace dictionary
