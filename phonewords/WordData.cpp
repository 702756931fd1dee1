#include "phonewords/WordData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "dictionary/DictionaryFiles.h"
#include "dictionary/LineReader.h"
#include "keypad/LetterMap.h"
#include "phonewords/CommonnessFile.h"
#include "phonewords/WordDataSections.h"
#include "platform/CrtFile.h"

using util::Status;
using util::StatusCode;

using platform::CrtFile;

using dictionary::DecodeDictionaryName;
using dictionary::kMaxWordLength;
using dictionary::kMinWordLength;
using dictionary::LineReader;
using dictionary::MissingDictionaryFiles;

using keypad::GetKeyDigit;

namespace phonewords {

namespace {

// The first eight bytes of a word as a big-endian integer, zeros after its
// end: integers compare as the words' starts do.
std::uint64_t PackedPrefix(std::string_view word) {
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        packed = (packed << 8) | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
    }
    return packed;
}

// Sorts packed (key, rarity, id) integers by their bits above the id's 24,
// keeping ids in order among equals: a least-significant-digit radix sort,
// 11 bits a pass. The ids go in ascending, so the result is fully sorted.
void SortAboveIds(std::vector<std::uint64_t>& values) {
    constexpr unsigned kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::uint64_t high = 0;
    for (std::uint64_t v : values) high |= v;
    std::vector<std::uint64_t> other(values.size());
    std::vector<std::size_t> count(kBuckets);
    for (unsigned shift = 24; shift < 64 && (high >> shift) != 0; shift += kBits) {
        std::fill(count.begin(), count.end(), 0);
        for (std::uint64_t v : values) ++count[(v >> shift) & (kBuckets - 1)];
        std::size_t total = 0;
        for (std::size_t& c : count) total += std::exchange(c, total);
        for (std::uint64_t v : values) other[count[(v >> shift) & (kBuckets - 1)]++] = v;
        values.swap(other);
    }
}

// An offensive word of 2 to 12 letters a to z as one integer: its letters at
// five bits each, then its length.
std::uint64_t OffensiveKey(std::string_view letters) {
    std::uint64_t key = 0;
    for (char c : letters) key = (key << 5) | static_cast<std::uint64_t>(c - 'a' + 1);
    return (key << 4) | letters.size();
}

// 9 for the most common words down to 0 for the rarest, in steps of 60.
std::uint8_t CommonnessOfCost(int cost) {
    return static_cast<std::uint8_t>(std::clamp((880 - cost) / 60, 0, kMostCommon));
}

}  // namespace

std::uint64_t DigitKey(std::string_view digits) {
    std::uint64_t key = digits.size();
    for (char d : digits) key = (key << 3) | static_cast<std::uint64_t>(d - '2');
    return key;
}

Status FindWordDataFiles(const dictionary::DataLocator& data, WordDataFiles& files) {
    if (Status found = data.DataFile(kCommonnessFileName, files.commonness); !found.ok())
        return found;
    if (Status found = data.DataFile(kOffensiveFileName, files.offensive); !found.ok())
        return found;
    // The word index is made from the two: without it the word data is built.
    if (!data.DataFile(kWordIndexFileName, files.index).ok()) files.index.clear();
    return Status::Ok();
}

namespace {

// The arrays Load builds, which the spans of its WordData point into.
struct BuiltArrays {
    std::string letters;
    std::vector<WordData::Word> words;
    std::vector<WordData::Phrase> phrases;
    std::vector<std::uint32_t> phraseStart;
    std::vector<std::uint64_t> offensive;
    std::vector<std::uint8_t> offensiveStarts = std::vector<std::uint8_t>(26 * 26);
    std::vector<std::uint16_t> offensiveStarts3 = std::vector<std::uint16_t>(26 * 26 * 26);
    std::vector<std::uint32_t> longestOffensive = {0};
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> starts;
    std::vector<WordData::Entry> entries;
    std::vector<std::uint32_t> lengthStart;
    std::vector<std::uint8_t> shortKeys;
};

// Where the flags of digit strings of `length` start in shortKeys.
std::size_t ShortKeyStart(std::size_t length) { return ((std::size_t{1} << (3 * length)) - 8) / 7; }

}  // namespace

Status WordData::Load(const WordDataFiles& files, std::shared_ptr<const WordData>& out) {
    auto built = std::make_shared<BuiltArrays>();
    BuiltArrays& data = *built;

    // Every word of a to z as long as its file's length, as a decode would
    // find it, in a sorted list of distinct words.
    // Words compare by their first eight letters packed in an integer, and
    // only on a tie by their bytes.
    struct Spot {
        std::uint64_t prefix;
        std::uint32_t offset;
        std::uint8_t length;
    };
    std::vector<Spot> spots;
    std::vector<std::size_t> runs = {0};  // where each file's words start in spots
    for (std::size_t length = kMinWordLength; length <= kMaxWordLength; ++length) {
        std::unique_ptr<CrtFile> file = CrtFile::Open(*DecodeDictionaryName(length), "rt");
        if (!file) return MissingDictionaryFiles();
        LineReader reader(*file);
        LineReader::Result result = reader.ForEach([&](std::string_view word, bool held) {
            if (held && word.size() == length && AllLettersAToZ(word)) {
                spots.push_back({PackedPrefix(word),
                                 static_cast<std::uint32_t>(data.letters.size()),
                                 static_cast<std::uint8_t>(length)});
                data.letters.append(word);
            }
            return true;
        });
        if (result == LineReader::Result::kError) {
            return Status::FileError(StatusCode::kRead, *DecodeDictionaryName(length));
        }
        runs.push_back(spots.size());
    }
    const std::string& letters = data.letters;
    auto text = [&](const Spot& s) { return std::string_view(letters).substr(s.offset, s.length); };
    auto less = [&](const Spot& a, const Spot& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return text(a) < text(b);
    };
    // Each file is usually in order already (the shipped ones are): each is
    // sorted only if it is not, and the files are merged, pairs at a time.
    for (std::size_t r = 0; r + 1 < runs.size(); ++r) {
        auto begin = spots.begin() + static_cast<std::ptrdiff_t>(runs[r]);
        auto end = spots.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]);
        if (!std::is_sorted(begin, end, less)) std::sort(begin, end, less);
    }
    while (runs.size() > 2) {
        std::vector<std::size_t> merged = {0};
        for (std::size_t r = 0; r + 2 < runs.size(); r += 2) {
            auto at = [&](std::size_t k) { return spots.begin() + static_cast<std::ptrdiff_t>(k); };
            std::inplace_merge(at(runs[r]), at(runs[r + 1]), at(runs[r + 2]), less);
            merged.push_back(runs[r + 2]);
        }
        if (runs.size() % 2 == 0) merged.push_back(runs.back());
        runs = std::move(merged);
    }
    spots.erase(
        std::unique(spots.begin(), spots.end(),
                    [&](const Spot& a, const Spot& b) { return !less(a, b) && !less(b, a); }),
        spots.end());
    std::vector<Word>& words = data.words;
    words.reserve(spots.size());
    for (const Spot& s : spots)
        words.push_back({s.offset, s.length, 0, kAddedWordCost, false, false, false});
    // The sort keys are done with: freed before the index is built.
    std::vector<Spot>().swap(spots);
    auto word = [&](const Word& w) { return std::string_view(letters).substr(w.offset, w.length); };

    // Costs: both lists are in byte order, so one pass over the file places
    // every word. Dictionary words the file does not know were added by the
    // user and keep kAddedWordCost; names the dictionaries lack are added.
    std::size_t next = 0;
    std::string nameLetters;
    std::vector<Word> names;
    std::vector<std::pair<std::string, std::string>> phraseText;
    Status read = ReadCommonnessFile(
        files.commonness,
        {[&](std::string_view listed, WordKind kind, int cost) {
             while (next < words.size() && word(words[next]) < listed) ++next;
             if (next < words.size() && word(words[next]) == listed) {
                 words[next].cost = static_cast<std::uint16_t>(cost);
                 words[next].listed = true;
                 ++next;
             } else if (kind == WordKind::kName) {
                 names.push_back({static_cast<std::uint32_t>(nameLetters.size()),
                                  static_cast<std::uint8_t>(listed.size()), 0,
                                  static_cast<std::uint16_t>(cost), true, false, true});
                 nameLetters.append(listed);
             }
         },
         [&](std::string_view first, std::string_view second) {
             phraseText.emplace_back(first, second);
         }});
    if (!read.ok()) return read;
    if (!names.empty()) {
        std::uint32_t base = static_cast<std::uint32_t>(data.letters.size());
        data.letters.append(nameLetters);
        for (Word& w : names) w.offset += base;
        std::vector<Word> merged;
        merged.reserve(words.size() + names.size());
        std::merge(words.begin(), words.end(), names.begin(), names.end(),
                   std::back_inserter(merged),
                   [&](const Word& a, const Word& b) { return word(a) < word(b); });
        words.swap(merged);
    }
    if (words.size() > 0xFFFFFF)
        return Status::Failure(StatusCode::kRead, "The dictionaries hold too many words");
    for (Word& w : words) w.commonness = CommonnessOfCost(w.cost);
    // Words are found by their first eight letters packed in an integer,
    // and only among those that share them by their bytes.
    std::vector<std::uint64_t> prefixes(words.size());
    for (std::size_t id = 0; id < words.size(); ++id) prefixes[id] = PackedPrefix(word(words[id]));
    auto idOf = [&](std::string_view text) -> std::int64_t {
        auto [from, to] = std::equal_range(prefixes.begin(), prefixes.end(), PackedPrefix(text));
        auto begin = words.begin() + (from - prefixes.begin());
        auto end = words.begin() + (to - prefixes.begin());
        auto at = std::lower_bound(begin, end, text,
                                   [&](const Word& w, std::string_view e) { return word(w) < e; });
        if (at == end || word(*at) != text) return -1;
        return at - words.begin();
    };
    // The phrases come by their first word: each first word is looked up once.
    std::string_view lastFirst;
    std::int64_t a = -1;
    for (const auto& [first, second] : phraseText) {
        if (lastFirst.data() == nullptr || first != lastFirst) {
            a = idOf(first);
            lastFirst = first;
        }
        std::int64_t b = a >= 0 ? idOf(second) : -1;
        if (a >= 0 && b >= 0)
            data.phrases.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)});
    }
    std::vector<std::pair<std::string, std::string>>().swap(phraseText);
    std::sort(data.phrases.begin(), data.phrases.end(), [](const Phrase& a, const Phrase& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    data.phrases.shrink_to_fit();
    std::vector<bool> endsPhrase(words.size());
    for (const Phrase& p : data.phrases) endsPhrase[p.second] = true;
    data.phraseStart.assign(words.size() + 1, 0);
    for (const Phrase& p : data.phrases) ++data.phraseStart[p.first + 1];
    for (std::size_t id = 0; id < words.size(); ++id)
        data.phraseStart[id + 1] += data.phraseStart[id];

    // Offensive words: one a line in byte order, '#' starts a comment line,
    // and the last line, "# N words", counts the others.
    std::unique_ptr<CrtFile> offensive = CrtFile::Open(files.offensive, "rt");
    if (!offensive) return Status::FileError(StatusCode::kOpenForReading, files.offensive);
    LineReader offensiveLines(*offensive);
    std::string previous, last;
    std::size_t entries = 0;
    bool ordered = true;
    LineReader::Result result = offensiveLines.ForEach([&](std::string_view entry, bool held) {
        if (!held) {
            ordered = false;
            return false;
        }
        last.assign(entry);
        if (entry.empty() || entry[0] == '#') return true;
        if (entries > 0 && !(std::string_view(previous) < entry)) {
            ordered = false;
            return false;
        }
        previous.assign(entry);
        ++entries;
        if (!AllLettersAToZ(entry)) return true;
        if (std::int64_t id = idOf(entry); id >= 0)
            words[static_cast<std::size_t>(id)].offensive = true;
        if (entry.size() >= 2 && entry.size() <= kMaxOffensive) {
            data.offensive.push_back(OffensiveKey(entry));
            data.offensiveStarts[(entry[0] - 'a') * 26 + (entry[1] - 'a')] = 1;
            if (entry.size() >= 3)
                data.offensiveStarts3[static_cast<std::size_t>(
                    ((entry[0] - 'a') * 26 + (entry[1] - 'a')) * 26 + (entry[2] - 'a'))] |=
                    static_cast<std::uint16_t>(1u << entry.size());
            data.longestOffensive[0] =
                std::max(data.longestOffensive[0], static_cast<std::uint32_t>(entry.size()));
        }
        return true;
    });
    if (result == LineReader::Result::kError)
        return Status::FileError(StatusCode::kRead, files.offensive);
    if (!ordered || last != "# " + std::to_string(entries) + " words") {
        return Status::Failure(
            StatusCode::kRead,
            "'" + files.offensive + "' is damaged: " +
                (ordered ? "its last line does not count its words" : "a word is out of order"));
    }
    offensive.reset();
    std::vector<std::uint64_t>().swap(prefixes);
    std::sort(data.offensive.begin(), data.offensive.end());
    data.letters.shrink_to_fit();

    // The index by digits: words of one key most common first (by their
    // cost in steps of 64), then in byte order (the order of their ids).
    // Each word's key (as DigitKey builds it), rarity and id are packed
    // into one integer, sorted: a key has at most 34 bits, rarity 4 and an
    // id 24.
    std::uint8_t codeOfLetter[26];
    for (char c = 'a'; c <= 'z'; ++c)
        codeOfLetter[c - 'a'] = static_cast<std::uint8_t>(GetKeyDigit(c)[0] - '2');
    std::vector<std::uint64_t> order(words.size());
    for (std::size_t id = 0; id < order.size(); ++id) {
        std::uint64_t key = words[id].length;
        for (char c : word(words[id])) key = (key << 3) | codeOfLetter[c - 'a'];
        std::uint64_t rarity = std::min<std::uint64_t>(words[id].cost >> 6, 15);
        order[id] = (key << 28) | (rarity << 24) | id;
    }
    SortAboveIds(order);
    data.entries.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::uint32_t id = static_cast<std::uint32_t>(order[i] & 0xFFFFFF);
        Entry& entry = data.entries[i];
        entry.id = id;
        entry.cost = words[id].cost;
        entry.name = words[id].name;
        entry.endsPhrase = endsPhrase[id];
        entry.offensive = words[id].offensive;
        std::memcpy(entry.letters, letters.data() + words[id].offset, words[id].length);
        std::uint64_t key = order[i] >> 28;
        if (data.keys.empty() || data.keys.back() != key) {
            data.keys.push_back(key);
            data.starts.push_back(static_cast<std::uint32_t>(i));
        }
    }
    data.starts.push_back(static_cast<std::uint32_t>(data.entries.size()));
    // Keys sort by length first (it is their top bits).
    data.lengthStart.resize(kMaxWordLength + 2);
    for (std::size_t length = 0; length <= kMaxWordLength + 1; ++length) {
        std::uint64_t first =
            length > kMaxWordLength ? ~std::uint64_t{0} : DigitKey(std::string(length, '2'));
        data.lengthStart[length] = static_cast<std::uint32_t>(
            std::lower_bound(data.keys.begin(), data.keys.end(), first) - data.keys.begin());
    }
    data.shortKeys.assign(ShortKeyStart(kShortKey + 1), 0);
    for (const Word& w : words) {
        std::size_t code = 0;
        std::string_view text = word(w);
        for (std::size_t length = 1; length <= std::min(text.size(), kShortKey); ++length) {
            code = (code << 3) | codeOfLetter[text[length - 1] - 'a'];
            data.shortKeys[ShortKeyStart(length) + code] |=
                length == text.size() ? kExact : kContinues;
        }
    }
    data.keys.shrink_to_fit();
    data.starts.shrink_to_fit();

    auto made = std::make_shared<WordData>();
    made->letters_ = data.letters;
    made->words_ = data.words;
    made->phrases_ = data.phrases;
    made->phraseStart_ = data.phraseStart;
    made->offensive_ = data.offensive;
    made->offensiveStarts_ = data.offensiveStarts;
    made->offensiveStarts3_ = data.offensiveStarts3;
    made->longestOffensive_ = data.longestOffensive;
    made->keys_ = data.keys;
    made->starts_ = data.starts;
    made->entries_ = data.entries;
    made->lengthStart_ = data.lengthStart;
    made->shortKeys_ = data.shortKeys;
    made->storage_ = std::move(built);
    out = std::move(made);
    return Status::Ok();
}

bool WordDataSections::Consistent(const WordData& data) {
    if (data.lengthStart_.size() != kMaxWordLength + 2 ||
        data.shortKeys_.size() != ShortKeyStart(WordData::kShortKey + 1) ||
        data.starts_.size() != data.keys_.size() + 1 ||
        data.starts_.back() != data.entries_.size() ||
        data.phraseStart_.size() != data.words_.size() + 1 ||
        data.phraseStart_.back() != data.phrases_.size() ||
        data.offensiveStarts_.size() != 26 * 26 || data.offensiveStarts3_.size() != 26 * 26 * 26 ||
        data.longestOffensive_.size() != 1)
        return false;
    for (std::size_t k = 0; k + 1 < data.lengthStart_.size(); ++k) {
        if (data.lengthStart_[k] > data.lengthStart_[k + 1]) return false;
    }
    if (data.lengthStart_.back() > data.keys_.size()) return false;
    for (std::size_t k = 0; k + 1 < data.starts_.size(); ++k) {
        if (data.starts_[k] > data.starts_[k + 1]) return false;
    }
    for (std::size_t k = 0; k + 1 < data.phraseStart_.size(); ++k) {
        if (data.phraseStart_[k] > data.phraseStart_[k + 1]) return false;
    }
    // The records themselves are taken on the checksum: an index is read
    // only by the build that wrote it.
    return true;
}

namespace {

// The code of `digits`, or an empty one with a digit that is not 2 to 9.
WordData::DigitCode CodeOf(std::string_view digits) {
    WordData::DigitCode code;
    for (char d : digits) {
        if (d < '2' || d > '9') return {};
        code.Append(d);
    }
    return code;
}

}  // namespace

bool WordData::Continues(std::string_view digits) const {
    if (digits.size() >= kMaxWordLength) return false;
    if (digits.empty() || digits.size() > kShortKey) return true;
    DigitCode code = CodeOf(digits);
    return code.length > 0 && Continues(code);
}

bool WordData::Continues(DigitCode digits) const {
    if (digits.length >= kMaxWordLength) return false;
    if (digits.length == 0 || digits.length > kShortKey) return true;
    return shortKeys_[ShortKeyStart(digits.length) + digits.code] & kContinues;
}

std::span<const WordData::Entry> WordData::Lookup(std::string_view digits) const {
    if (digits.empty() || digits.size() > kMaxWordLength) return {};
    return Lookup(CodeOf(digits));
}

std::span<const WordData::Entry> WordData::Lookup(DigitCode digits) const {
    if (digits.length == 0 || digits.length > kMaxWordLength) return {};
    if (digits.length <= kShortKey &&
        !(shortKeys_[ShortKeyStart(digits.length) + digits.code] & kExact)) {
        return {};
    }
    // As DigitKey makes it: the length above the digits.
    std::uint64_t key =
        static_cast<std::uint64_t>(digits.length) << (3 * digits.length) | digits.code;
    auto end = keys_.begin() + lengthStart_[digits.length + 1];
    auto at = std::lower_bound(keys_.begin() + lengthStart_[digits.length], end, key);
    if (at == end || *at != key) return {};
    std::size_t k = static_cast<std::size_t>(at - keys_.begin());
    return entries_.subspan(starts_[k], starts_[k + 1] - starts_[k]);
}

std::span<const WordData::Phrase> WordData::PhrasesOf(std::uint32_t first) const {
    return phrases_.subspan(phraseStart_[first], phraseStart_[first + 1] - phraseStart_[first]);
}

bool WordData::IsPhrase(std::uint32_t first, std::uint32_t second) const {
    std::span<const Phrase> of = PhrasesOf(first);
    return std::binary_search(of.begin(), of.end(), Phrase{first, second},
                              [](const Phrase& a, const Phrase& b) { return a.second < b.second; });
}

bool WordData::IsOffensive(std::string_view letters) const {
    if (letters.size() < 2 || letters.size() > kMaxOffensive || !AllLettersAToZ(letters))
        return false;
    return std::binary_search(offensive_.begin(), offensive_.end(), OffensiveKey(letters));
}

std::size_t WordData::MemoryUsed() const {
    std::size_t bytes = 0;
    WordDataSections::Visit(*this, [&](std::uint32_t, auto span) { bytes += span.size_bytes(); });
    return bytes;
}

}  // namespace phonewords
