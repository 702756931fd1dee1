// Splits a word list into the per-length dictionaries dict1.dat to
// dict10.dat: the words made only of the letters a to z, in the list's
// order, one per line with LF between them and none after the last, the
// shape the program's own appends keep.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool OnlyLowerCaseLetters(const std::string& word) {
    for (char c : word) {
        if (c < 'a' || c > 'z') return false;
    }
    return !word.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-dictionaries WORDLIST OUTDIR\n";
        return 2;
    }
    std::ifstream list(argv[1], std::ios::binary);
    if (!list) {
        std::cerr << "make-dictionaries: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(argv[2], made);
    std::array<std::string, 11> contents;
    std::string word;
    while (std::getline(list, word)) {
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (word.size() > 10 || !OnlyLowerCaseLetters(word)) continue;
        std::string& file = contents[word.size()];
        if (!file.empty()) file += '\n';
        file += word;
    }
    if (list.bad()) {
        std::cerr << "make-dictionaries: error reading " << argv[1] << '\n';
        return 1;
    }
    for (std::size_t length = 1; length <= 10; ++length) {
        std::string path = std::string(argv[2]) + "/dict" + std::to_string(length) + ".dat";
        std::string temporary = path + ".tmp";
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents[length];
        out.close();
        if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
            std::cerr << "make-dictionaries: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
