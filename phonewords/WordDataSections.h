#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "phonewords/WordData.h"

namespace phonewords {

// The arrays WordData is made of, each with its section number in an index
// file: an index file is these arrays, each as it lies in memory. Adding an
// array to the word data is one line in Visit (and its building in Load):
// a std::span<const T> member of WordData, T trivially copyable, with a
// section number of its own that is never reused. A single value is an
// array of one. A record's size is kept with its section and an index of
// other records is refused; the build's identity (WordIndexBuild) changes
// with the code that makes the data, so no index of an earlier build is
// taken either.
struct WordDataSections {
    // Calls visit(section, span) for each array; `Data` is WordData or
    // const WordData.
    template <typename Data, typename Visitor>
    static void Visit(Data& data, Visitor&& visit) {
        visit(std::uint32_t{1}, data.letters_);
        visit(std::uint32_t{2}, data.words_);
        visit(std::uint32_t{3}, data.keys_);
        visit(std::uint32_t{4}, data.starts_);
        visit(std::uint32_t{5}, data.entries_);
        visit(std::uint32_t{6}, data.lengthStart_);
        visit(std::uint32_t{7}, data.shortKeys_);
        visit(std::uint32_t{8}, data.phrases_);
        visit(std::uint32_t{9}, data.phraseStart_);
        visit(std::uint32_t{10}, data.offensive_);
        visit(std::uint32_t{11}, data.offensiveStarts_);
        visit(std::uint32_t{12}, data.offensiveStarts3_);
        visit(std::uint32_t{13}, data.longestOffensive_);
    }

    static void Keep(WordData& data, std::shared_ptr<const void> storage) {
        data.storage_ = std::move(storage);
    }

    // Whether the arrays fit together as Load makes them: their sizes, and
    // the runs of the index in order and inside its arrays.
    static bool Consistent(const WordData& data);
};

// Records are written and mapped byte for byte.
static_assert(std::is_trivially_copyable_v<WordData::Word>);
static_assert(std::is_trivially_copyable_v<WordData::Entry>);
static_assert(std::is_trivially_copyable_v<WordData::Phrase>);

}  // namespace phonewords
