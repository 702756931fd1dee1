// Makes the word commonness file the phoneword search ranks by:
//   - every word of the shipped dictionaries, with its cost from the word
//     frequency list (phonewords/data/word-frequencies.txt), or when the
//     list does not have it, from the most common SCOWL size list it is in
//     among the American English, variant and special lists that Debian's
//     American word list is cut from;
//   - the names and acronyms of that word list (its entries that start with
//     a capital: places, brands, agencies) and of SCOWL's lists of proper
//     names and capitalised words (up to size 70) and abbreviations (up to
//     size 95), in lower case, for the phoneword search only, with the cost
//     of their lower-case form in the frequency list or the one their place
//     in the list of words by their use in Wikipedia's text
//     (phonewords/data/word-ranks.txt) says, whichever is more, or a
//     modest one by the SCOWL size list they are in;
//   - the brands that hold a top-level domain name of their own
//     (phonewords/data/brands.txt) and the brands of a list of brand
//     names (phonewords/data/brand-names.txt), as names when the lists
//     above lack them; every name of the list of brand names that
//     Wikipedia's text uses at least as common as kBrandCount says, since
//     businesses print their brands far more often than subtitles speak
//     them;
//   - the phrases of two listed words (phonewords/data/phrases.txt), also
//     with the second word in the plural.
// A dictionary word the file does not know is one the user added.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "phonewords/CommonnessFile.h"

namespace {

using phonewords::WordKind;

// What a word counts when the frequency list does not have it: less than
// once in the list, by how common SCOWL says it is.
double UnseenCount(int commonness) {
    if (commonness >= 7) return 0.3;
    if (commonness >= 4) return 0.1;
    return 0.03;
}
double UnseenNameCount(int level) {
    if (level < 0) return 1;
    if (level <= 50) return 3;
    if (level <= 60) return 1;
    if (level <= 70) return 0.3;
    return 0.05;
}

// The largest SCOWL size list of abbreviations taken.
constexpr int kMaxAbbreviationSize = 95;

// The SCOWL size a brand counts as.
constexpr int kBrandLevel = 50;

// The count a brand has at least: about once in 50,000 running words, as
// common as "sandwich" (tuned on the development set's tune half).
constexpr double kBrandCount = 1000;

// What a word's place in the list of words by their use in written text
// (0 the most common) says it counts in the frequency list: a power law
// fitted by least squares to the 42,672 words that both lists hold with a
// count of 3 or more, log10(count) = 6.21 - 1.05 log10(place + 1).
double WrittenCount(long rank) {
    return std::pow(10.0, 6.21 - 1.05 * std::log10(static_cast<double>(rank) + 1));
}

// The shortest name that written text's use of it counts for.
constexpr std::size_t kMinWrittenLength = 4;

// A word of the frequency list that the word lists lack is taken from this
// many uses on.
constexpr double kMinExtraCount = 20;

// SCOWL's lists of names, abbreviations and capitalised words of English.
bool NameListTaken(std::string_view name) {
    bool english = false;
    for (std::string_view prefix :
         {"english-", "american-", "canadian-", "british-", "australian-"})
        english |= name.substr(0, prefix.size()) == prefix;
    if (!english) return false;
    int size = std::atoi(name.substr(name.rfind(".") + 1).data());
    if (name.find("-abbreviations.") != std::string_view::npos) return size <= kMaxAbbreviationSize;
    if (size > 70) return false;
    for (std::string_view kind : {"-abbreviations.", "-upper.", "-proper-names."}) {
        if (name.find(kind) != std::string_view::npos) return true;
    }
    return false;
}

bool ListTaken(std::string_view name) {
    for (std::string_view prefix : {"english-", "american-", "variant_", "special-"}) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

std::string Lower(std::string word) {
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word;
}

// Reads a data file of phonewords/data: '#' comment lines, then lines in
// byte order, the last line "# N <things>" with N the lines before it.
bool ReadDataFile(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "make-commonness: cannot read " << path << '\n';
        return false;
    }
    std::string line, last;
    while (std::getline(in, line)) {
        last = line;
        if (line.empty() || line[0] == '#') continue;
        if (!lines.empty() && !(lines.back() < line)) {
            std::cerr << "make-commonness: " << path << " is damaged: '" << line
                      << "' is out of order\n";
            return false;
        }
        lines.push_back(line);
    }
    if (in.bad()) {
        std::cerr << "make-commonness: error reading " << path << '\n';
        return false;
    }
    std::string expected = "# " + std::to_string(lines.size()) + " ";
    if (last.substr(0, expected.size()) != expected) {
        std::cerr << "make-commonness: " << path
                  << " is damaged: its last line does not give its count\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 10) {
        std::cerr << "usage: make-commonness SCOWLDIR DICTIONARYDIR WORDLIST FREQUENCIES RANKS "
                     "PHRASES BRANDS BRANDNAMES OUTFILE\n";
        return 2;
    }
    // Each word: its SCOWL commonness (-1 in no list) and whether it is a
    // name only.
    struct Known {
        int commonness = -1;
        bool name = false;
        int nameLevel = -1;    // the smallest SCOWL size list of names it is in
        bool counted = false;  // a name only because the frequency list meets it
    };
    std::map<std::string, Known> known;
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
                known.emplace(line, Known{});
        }
        if (dictionary.bad()) {
            std::cerr << "make-commonness: error reading " << path << '\n';
            return 1;
        }
    }
    std::ifstream wordList(argv[3], std::ios::binary);
    if (!wordList) {
        std::cerr << "make-commonness: cannot read " << argv[3] << '\n';
        return 1;
    }
    for (std::string line; std::getline(wordList, line);) {
        if (line.empty() || line.size() > 10 || line[0] < 'A' || line[0] > 'Z') continue;
        std::string lower = Lower(line);
        if (phonewords::AllLettersAToZ(lower)) known.emplace(lower, Known{-1, true, -1});
    }
    if (wordList.bad()) {
        std::cerr << "make-commonness: error reading " << argv[3] << '\n';
        return 1;
    }

    std::error_code error;
    std::size_t lists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
        std::string name = entry.path().filename().string();
        std::size_t dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        int size = std::atoi(name.c_str() + dot + 1);
        if (NameListTaken(name)) {
            std::ifstream list(entry.path(), std::ios::binary);
            std::string line;
            int level = phonewords::CommonnessOfLevel(size);
            while (std::getline(list, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (auto at = known.find(line); at != known.end() && level >= 0)
                    at->second.commonness = std::max(at->second.commonness, level);
                if (line.empty() || line.size() > 10 || line[0] < 'A' || line[0] > 'Z') continue;
                std::string lower = Lower(line);
                if (!phonewords::AllLettersAToZ(lower)) continue;
                Known& known_ = known.emplace(lower, Known{-1, true, -1}).first->second;
                if (known_.name && (known_.nameLevel < 0 || size < known_.nameLevel))
                    known_.nameLevel = size;
            }
            if (list.bad()) {
                std::cerr << "make-commonness: error reading " << entry.path() << '\n';
                return 1;
            }
            continue;
        }
        if (!ListTaken(name)) continue;
        int level = phonewords::CommonnessOfLevel(size);
        if (level < 0) continue;
        std::ifstream list(entry.path(), std::ios::binary);
        if (!list) {
            std::cerr << "make-commonness: cannot read " << entry.path() << '\n';
            return 1;
        }
        std::string line;
        while (std::getline(list, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto at = known.find(line);
            if (at != known.end()) at->second.commonness = std::max(at->second.commonness, level);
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

    std::vector<std::string> frequencyLines, rankLines, phraseLines, brandLines, brandNameLines;
    if (!ReadDataFile(argv[4], frequencyLines) || !ReadDataFile(argv[5], rankLines) ||
        !ReadDataFile(argv[6], phraseLines) || !ReadDataFile(argv[7], brandLines) ||
        !ReadDataFile(argv[8], brandNameLines))
        return 1;
    // The top-level domain names mix brands with generic words ("shop",
    // "diy"); only the list of brand names is all brands.
    std::set<std::string> brands;
    for (const std::vector<std::string>* lines : {&brandLines, &brandNameLines}) {
        for (const std::string& brand : *lines) {
            if (brand.size() > 10 || !phonewords::AllLettersAToZ(brand)) continue;
            if (lines == &brandNameLines) brands.insert(brand);
            Known& known_ = known.emplace(brand, Known{-1, true, -1}).first->second;
            if (known_.name && (known_.nameLevel < 0 || kBrandLevel < known_.nameLevel))
                known_.nameLevel = kBrandLevel;
        }
    }
    std::map<std::string, double> counts;
    double total = 0;
    for (const std::string& line : frequencyLines) {
        std::size_t space = line.find(' ');
        double count = space == std::string::npos ? 0 : std::atof(line.c_str() + space + 1);
        if (count <= 0) {
            std::cerr << "make-commonness: " << argv[4] << " is damaged at '" << line << "'\n";
            return 1;
        }
        counts.emplace(line.substr(0, space), count);
        total += count;
    }
    std::map<std::string, double> writtenCounts;
    for (const std::string& line : rankLines) {
        std::size_t space = line.find(' ');
        const char* digits = space == std::string::npos ? nullptr : line.c_str() + space + 1;
        char* end = nullptr;
        long rank = digits ? std::strtol(digits, &end, 10) : -1;
        if (rank < 0 || end == digits || *end != '\0') {
            std::cerr << "make-commonness: " << argv[5] << " is damaged at '" << line << "'\n";
            return 1;
        }
        writtenCounts.emplace(line.substr(0, space), WrittenCount(rank));
    }
    // Words the frequency list meets often enough that the word lists do
    // not have (brands, names, greetings) join the names.
    for (const auto& [word, count] : counts) {
        if (count >= kMinExtraCount) known.emplace(word, Known{-1, true, -1, true});
    }

    phonewords::CommonnessWriter writer;
    for (const auto& [word, what] : known) {
        auto counted = counts.find(word);
        double count = counted != counts.end() ? counted->second
                                               : (what.name ? UnseenNameCount(what.nameLevel)
                                                            : UnseenCount(what.commonness));
        // A name of the lists (not only of SCOWL's largest list of
        // abbreviations, which holds "aaaaaa") counts as often as written
        // text uses it, where that is more; a brand that written text uses
        // at all at least kBrandCount times (one it never uses is too little
        // known to be printed). Both only from kMinWrittenLength letters on:
        // written text abbreviates too many things in three letters ("pos",
        // "sms").
        auto written = writtenCounts.find(word);
        bool writtenKnows = written != writtenCounts.end() && word.size() >= kMinWrittenLength;
        bool listed = !what.counted && what.nameLevel < kMaxAbbreviationSize;
        if (writtenKnows && what.name && listed) count = std::max(count, written->second);
        if (writtenKnows && brands.count(word)) count = std::max(count, kBrandCount);
        long cost = std::lround(-100 * std::log10(count / total));
        writer.Add(word, what.name ? WordKind::kName : WordKind::kDictionary,
                   static_cast<int>(std::clamp(cost, 0L, long{phonewords::kMaxWordCost})));
    }
    // Each phrase of two listed words, and with its second word in the
    // plural where the word lists have it ("hot tubs" from "hot tub").
    std::set<std::string> phrases;
    for (const std::string& line : phraseLines) {
        std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string first = line.substr(0, space), second = line.substr(space + 1);
        if (!known.count(first)) continue;
        if (known.count(second)) phrases.insert(first + " " + second);
        if (known.count(second + "s")) phrases.insert(first + " " + second + "s");
    }
    for (const std::string& phrase : phrases) {
        std::size_t space = phrase.find(' ');
        writer.AddPhrase(phrase.substr(0, space), phrase.substr(space + 1));
    }

    std::string path = argv[9];
    std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << writer.Finish();
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "make-commonness: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}
