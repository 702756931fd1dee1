#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/DataLocator.h"
#include "dictionary/DictionaryFiles.h"
#include "util/Status.h"

namespace phonewords {

inline constexpr std::string_view kOffensiveFileName = "offensive-words.txt";
inline constexpr std::string_view kWordIndexFileName = "words.idx";

// Where the word data beside the dictionaries lies: the commonness file and
// the list of offensive words, and the word index made from them and the
// shipped dictionaries (empty: none).
struct WordDataFiles {
    std::string commonness;
    std::string offensive;
    std::string index = {};
};

// The shipped word data files in the data folder of `data`, and the word
// index there when there is one; fails with kNotFound naming the file
// missing and the folder.
util::Status FindWordDataFiles(const dictionary::DataLocator& data, WordDataFiles& files);

// The words of the dictionaries dict1.dat to dict10.dat in the working
// directory, read as a decode reads them (same names, text mode, only words
// of a to z as long as their file's length), and the names and acronyms of
// the commonness file, with how common each is and whether it is offensive,
// an index by their digits, the known phrases of two words and the
// offensive words themselves, for looking across word boundaries. Loaded
// once; after that it is never changed, so any number of threads may search
// it at once. Everything is held in flat arrays of plain records, either
// built here or mapped from an index file (phonewords/WordIndexFile).
class WordData {
  public:
    struct Word {
        std::uint32_t offset = 0;  // into letters()
        std::uint8_t length = 0;
        std::uint8_t commonness = 0;  // 0 (rare) to 9, from the cost, for readers
        std::uint16_t cost = 0;       // -100 x log10 of its frequency (CommonnessFile.h)
        bool listed = false;     // in the commonness file; dictionary words not listed were added
        bool offensive = false;  // on the list of offensive words
        bool name = false;       // a name or acronym, not in the dictionaries
    };
    // A known phrase of two words, by their ids.
    struct Phrase {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };

    // Reads the dictionaries and the word data. Fails with "Missing
    // Dictionary Files" when a dictionary cannot be opened, or with a
    // message naming a word data file that cannot be read.
    static util::Status Load(const WordDataFiles& files, std::shared_ptr<const WordData>& out);

    // A word in the index, with what a search needs of it at hand: the
    // lookup brings them in with it.
    struct Entry {
        std::uint32_t id = 0;  // for word() and letters()
        std::uint16_t cost = 0;
        bool offensive = false;
        bool name = false;
        bool endsPhrase = false;                        // the second word of a known phrase
        char letters[dictionary::kMaxWordLength] = {};  // as many as the digits looked up
    };

    // The words spelled by `digits` (2 to 9, 1 to 10 of them), most common
    // first, then in byte order.
    std::span<const Entry> Lookup(std::string_view digits) const;
    // False when no word longer than `digits` starts with them, so that a
    // search can stop extending them; may be true when none does.
    bool Continues(std::string_view digits) const;

    // Digits 2 to 9 put together one at a time, for the lookups of a start
    // that grows: how many, and each in three bits, the first highest.
    struct DigitCode {
        std::size_t length = 0;
        std::uint64_t code = 0;
        void Append(char digit) {
            code = code << 3 | static_cast<std::uint64_t>(digit - '2');
            ++length;
        }
    };
    std::span<const Entry> Lookup(DigitCode digits) const;
    bool Continues(DigitCode digits) const;

    // The phrases whose first word is `first`, by their second word's id.
    std::span<const Phrase> PhrasesOf(std::uint32_t first) const;
    bool IsPhrase(std::uint32_t first, std::uint32_t second) const;

    // Whether `letters` is a word of the offensive list; `letters` may be
    // any bytes. MayStartOffensive is a quick test of two letters a to z:
    // false when no offensive word starts with them.
    bool IsOffensive(std::string_view letters) const;
    bool MayStartOffensive(char a, char b) const {
        return offensiveStarts_[static_cast<std::size_t>((a - 'a') * 26 + (b - 'a'))] != 0;
    }
    // The lengths of the offensive words that start with three letters a
    // to z, bit l for length l; 0 when none does.
    std::uint16_t OffensiveLengths(char a, char b, char c) const {
        return offensiveStarts3_[static_cast<std::size_t>(((a - 'a') * 26 + (b - 'a')) * 26 +
                                                          (c - 'a'))];
    }
    std::size_t LongestOffensive() const { return longestOffensive_[0]; }

    const Word& word(std::uint32_t id) const { return words_[id]; }
    std::string_view letters(std::uint32_t id) const {
        return std::string_view(letters_.data() + words_[id].offset, words_[id].length);
    }
    std::size_t size() const { return words_.size(); }
    // Bytes held, for the benchmarks.
    std::size_t MemoryUsed() const;

    // For digit strings of 1 to kShortKey digits, by their three-bit codes:
    // whether a word has exactly these digits, and whether a longer word
    // starts with them. Spares the index most lookups that find nothing.
    static constexpr std::size_t kShortKey = 6;
    static constexpr std::uint8_t kExact = 1;
    static constexpr std::uint8_t kContinues = 2;
    // Offensive words are kept of 2 to kMaxOffensive letters.
    static constexpr std::size_t kMaxOffensive = 12;

  private:
    friend struct WordDataSections;

    // What the arrays below point into: the arrays built by Load, or the
    // mapping of an index file.
    std::shared_ptr<const void> storage_;
    std::span<const char> letters_;
    std::span<const Word> words_;                 // in byte order, each word once
    std::span<const Phrase> phrases_;             // by first, then second
    std::span<const std::uint32_t> phraseStart_;  // where each word's phrases start, and the end
    // The offensive words of 2 to kMaxOffensive letters a to z, five bits a
    // letter, sorted; which two letters one of them starts with, and the
    // lengths of those that start with three; and the length of the longest
    // (one value).
    std::span<const std::uint64_t> offensive_;
    std::span<const std::uint8_t> offensiveStarts_;    // 26 x 26
    std::span<const std::uint16_t> offensiveStarts3_;  // 26 x 26 x 26, bits by length
    std::span<const std::uint32_t> longestOffensive_;
    // The index: sorted keys of digit strings, and for each the run of its
    // words in entries_.
    std::span<const std::uint64_t> keys_;
    std::span<const std::uint32_t> starts_;
    std::span<const Entry> entries_;
    std::span<const std::uint32_t> lengthStart_;  // keys_ of each length start here
    // kExact and kContinues of each short digit string, those of one digit
    // first, then those of two, and so on.
    std::span<const std::uint8_t> shortKeys_;
};

// How common a word is that the user added to the dictionaries: as common
// as a word met about once in 1,600 running words.
inline constexpr std::uint16_t kAddedWordCost = 320;

// The index key of a digit string: its length and its digits 2 to 9 at
// three bits each. Valid only for 1 to 10 digits of 2 to 9.
std::uint64_t DigitKey(std::string_view digits);

}  // namespace phonewords
