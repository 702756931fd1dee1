#pragma once

#include <memory>
#include <string>
#include <vector>

#include "phonewords/Phonewords.h"

namespace phonewords_test {

// The shipped dictionaries and word data of the build, loaded once.
std::shared_ptr<const phonewords::WordData> ShippedWords();

// Writes dict1.dat to dict10.dat into the working directory from `words`
// (each into the file of its length; the others empty), writes a commonness
// file of `listed` and `names` (word, cost) and `phrases`, and an offensive
// list, and loads them.
struct SmallData {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, int>> listed;  // dictionary words
    std::vector<std::pair<std::string, int>> names;   // for the phoneword search only
    std::vector<std::pair<std::string, std::string>> phrases;
    std::vector<std::string> offensive;
};
// The text of the files LoadSmall writes.
std::string CommonnessText(const SmallData& data);
std::string OffensiveText(std::vector<std::string> words);
std::shared_ptr<const phonewords::WordData> LoadSmall(const SmallData& data);

// The digits of a phoneword, its letters turned into theirs.
std::string Digits(const std::string& phoneword);

}  // namespace phonewords_test
