// Makes the word commonness file for the shipped dictionaries from the
// SCOWL word lists (package scowl): every word of the dictionaries, with the
// commonness of the most common size list it is in among the American
// English, variant and special lists that Debian's American word list is
// cut from, or the lowest when it is in none. Only the shipped words are in
// the file, so a word it does not know is one the user added.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include "phonewords/CommonnessFile.h"

namespace {

bool ListTaken(std::string_view name) {
    for (std::string_view prefix : {"english-", "american-", "variant_", "special-"}) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make-commonness SCOWLDIR DICTIONARYDIR OUTFILE\n";
        return 2;
    }
    std::map<std::string, int> commonness;
    for (int length = 1; length <= 10; ++length) {
        std::string path = std::string(argv[2]) + "/dict" + std::to_string(length) + ".dat";
        std::ifstream dictionary(path, std::ios::binary);
        if (!dictionary) {
            std::cerr << "make-commonness: cannot read " << path << '\n';
            return 1;
        }
        std::string line;
        while (std::getline(dictionary, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() == static_cast<std::size_t>(length) && phonewords::AllLettersAToZ(line))
                commonness.emplace(line, -1);
        }
        if (dictionary.bad()) {
            std::cerr << "make-commonness: error reading " << path << '\n';
            return 1;
        }
    }
    std::error_code error;
    std::size_t lists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
        std::string name = entry.path().filename().string();
        std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || !ListTaken(name)) continue;
        int level = phonewords::CommonnessOfLevel(std::atoi(name.c_str() + dot + 1));
        if (level < 0) continue;
        std::ifstream list(entry.path(), std::ios::binary);
        if (!list) {
            std::cerr << "make-commonness: cannot read " << entry.path() << '\n';
            return 1;
        }
        std::string line;
        while (std::getline(list, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto at = commonness.find(line);
            if (at != commonness.end()) at->second = std::max(at->second, level);
        }
        if (list.bad()) {
            std::cerr << "make-commonness: error reading " << entry.path() << '\n';
            return 1;
        }
        ++lists;
    }
    if (error || lists == 0) {
        std::cerr << "make-commonness: no SCOWL word lists in " << argv[1] << '\n';
        return 1;
    }
    phonewords::CommonnessWriter writer;
    for (const auto& [word, level] : commonness) writer.Add(word, std::max(level, 0));

    std::string path = argv[3];
    std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << writer.text();
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "make-commonness: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}
