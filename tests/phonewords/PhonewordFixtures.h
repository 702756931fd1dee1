#pragma once

#include <memory>
#include <string>
#include <vector>

#include "phonewords/Phonewords.h"

namespace phoneword_testing {

// The shipped dictionaries and word data of the build, loaded once.
std::shared_ptr<const phonewords::WordData> ShippedWords();

// Writes dict1.dat to dict10.dat into the working directory from `words`
// (each into the file of its length; the others empty), writes a commonness
// file of `listed` (word, commonness) and an offensive list, and loads them.
struct SmallData {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, int>> listed;  // in byte order
    std::vector<std::string> offensive;
};
std::shared_ptr<const phonewords::WordData> LoadSmall(const SmallData& data);

// The digits of a phoneword, its letters turned into theirs.
std::string Digits(const std::string& phoneword);

}  // namespace phoneword_testing
