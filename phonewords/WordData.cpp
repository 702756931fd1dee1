#include "phonewords/WordData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "dictionary/DictionaryFiles.h"
#include "dictionary/LineReader.h"
#include "keypad/LetterMap.h"
#include "phonewords/CommonnessFile.h"
#include "platform/CrtFile.h"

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

}  // namespace

std::uint64_t DigitKey(std::string_view digits) {
    std::uint64_t key = digits.size();
    for (char d : digits) key = (key << 3) | static_cast<std::uint64_t>(d - '2');
    return key;
}

Status FindWordDataFiles(const dictionary::DataLocator& data, WordDataFiles& files) {
    if (Status found = data.DataFile(kCommonnessFileName, files.commonness); !found.ok())
        return found;
    return data.DataFile(kOffensiveFileName, files.offensive);
}

Status WordData::Load(const WordDataFiles& files, std::shared_ptr<const WordData>& out) {
    auto data = std::make_shared<WordData>();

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
                                 static_cast<std::uint32_t>(data->letters_.size()),
                                 static_cast<std::uint8_t>(length)});
                data->letters_.append(word);
            }
            return true;
        });
        if (result == LineReader::Result::kError) {
            return Status::FileError(StatusCode::kRead, *DecodeDictionaryName(length));
        }
        runs.push_back(spots.size());
    }
    const std::string& letters = data->letters_;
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
    if (spots.size() > 0xFFFFFF)
        return Status::Failure(StatusCode::kRead, "The dictionaries hold too many words");
    std::vector<Word>& words = data->words_;
    words.reserve(spots.size());
    for (const Spot& s : spots) words.push_back({s.offset, s.length, kMostCommon, false, false});
    // The sort keys are done with: freed before the index is built.
    std::vector<Spot>().swap(spots);
    auto word = [&](const Word& w) { return std::string_view(letters).substr(w.offset, w.length); };

    // Commonness: both lists are in byte order, so one pass over the file
    // places every word. Words the file does not know were added by the
    // user and rank as common.
    CommonnessReader reader;
    if (Status opened = reader.Open(files.commonness); !opened.ok()) return opened;
    std::size_t next = 0;
    std::string_view listed;
    int commonness = 0;
    while (next < words.size() && reader.Next(listed, commonness)) {
        while (next < words.size() && word(words[next]) < listed) ++next;
        if (next < words.size() && word(words[next]) == listed) {
            words[next].commonness = static_cast<std::uint8_t>(commonness);
            words[next].listed = true;
            ++next;
        }
    }
    if (reader.failed()) return Status::FileError(StatusCode::kRead, files.commonness);

    // Offensive words: one a line, '#' starts a comment line; entries other
    // than a single word of letters never match a word.
    std::unique_ptr<CrtFile> offensive = CrtFile::Open(files.offensive, "rt");
    if (!offensive) return Status::FileError(StatusCode::kOpenForReading, files.offensive);
    LineReader offensiveLines(*offensive);
    LineReader::Result result = offensiveLines.ForEach([&](std::string_view entry, bool held) {
        if (!held || entry.empty() || entry[0] == '#' || !AllLettersAToZ(entry)) return true;
        auto at = std::lower_bound(words.begin(), words.end(), entry,
                                   [&](const Word& w, std::string_view e) { return word(w) < e; });
        if (at != words.end() && word(*at) == entry) at->offensive = true;
        return true;
    });
    if (result == LineReader::Result::kError)
        return Status::FileError(StatusCode::kRead, files.offensive);
    offensive.reset();
    reader = CommonnessReader();
    data->letters_.shrink_to_fit();

    // The index by digits: words of one key most common first, then in
    // byte order (the order of their ids). Each word's key (as DigitKey
    // builds it), rarity and id are packed into one integer, sorted: a key
    // has at most 34 bits, rarity 4 and an id 24.
    std::uint8_t codeOfLetter[26];
    for (char c = 'a'; c <= 'z'; ++c)
        codeOfLetter[c - 'a'] = static_cast<std::uint8_t>(GetKeyDigit(c)[0] - '2');
    std::vector<std::uint64_t> order(words.size());
    for (std::size_t id = 0; id < order.size(); ++id) {
        std::uint64_t key = words[id].length;
        for (char c : word(words[id])) key = (key << 3) | codeOfLetter[c - 'a'];
        std::uint64_t rarity = kMostCommon - words[id].commonness;
        order[id] = (key << 28) | (rarity << 24) | id;
    }
    SortAboveIds(order);
    data->entries_.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::uint32_t id = static_cast<std::uint32_t>(order[i] & 0xFFFFFF);
        Entry& entry = data->entries_[i];
        entry.id = id;
        entry.commonness = words[id].commonness;
        entry.offensive = words[id].offensive;
        std::memcpy(entry.letters, letters.data() + words[id].offset, words[id].length);
        std::uint64_t key = order[i] >> 28;
        if (data->keys_.empty() || data->keys_.back() != key) {
            data->keys_.push_back(key);
            data->starts_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    data->starts_.push_back(static_cast<std::uint32_t>(data->entries_.size()));
    // Keys sort by length first (it is their top bits).
    for (std::size_t length = 0; length <= kMaxWordLength + 1; ++length) {
        std::uint64_t first =
            length > kMaxWordLength ? ~std::uint64_t{0} : DigitKey(std::string(length, '2'));
        data->lengthStart_[length] = static_cast<std::uint32_t>(
            std::lower_bound(data->keys_.begin(), data->keys_.end(), first) - data->keys_.begin());
    }
    for (std::size_t length = 1; length <= kShortKey; ++length) {
        data->exact_[length].assign(std::size_t{1} << (3 * length), false);
        data->continues_[length].assign(std::size_t{1} << (3 * length), false);
    }
    for (const Word& w : words) {
        std::size_t code = 0;
        std::string_view text = word(w);
        for (std::size_t length = 1; length <= std::min(text.size(), kShortKey); ++length) {
            code = (code << 3) | codeOfLetter[text[length - 1] - 'a'];
            if (length == text.size()) {
                data->exact_[length][code] = true;
            } else {
                data->continues_[length][code] = true;
            }
        }
    }
    data->keys_.shrink_to_fit();
    data->starts_.shrink_to_fit();
    out = std::move(data);
    return Status::Ok();
}

namespace {

// The three-bit codes of digits 2 to 9, or -1 when one is another byte.
long ShortCode(std::string_view digits) {
    long code = 0;
    for (char d : digits) {
        if (d < '2' || d > '9') return -1;
        code = (code << 3) | (d - '2');
    }
    return code;
}

}  // namespace

bool WordData::Continues(std::string_view digits) const {
    if (digits.size() >= kMaxWordLength) return false;
    if (digits.empty() || digits.size() > kShortKey) return true;
    long code = ShortCode(digits);
    return code >= 0 && continues_[digits.size()][static_cast<std::size_t>(code)];
}

std::span<const WordData::Entry> WordData::Lookup(std::string_view digits) const {
    if (digits.empty() || digits.size() > kMaxWordLength) return {};
    for (char d : digits) {
        if (d < '2' || d > '9') return {};
    }
    if (digits.size() <= kShortKey &&
        !exact_[digits.size()][static_cast<std::size_t>(ShortCode(digits))]) {
        return {};
    }
    std::uint64_t key = DigitKey(digits);
    auto end = keys_.begin() + lengthStart_[digits.size() + 1];
    auto at = std::lower_bound(keys_.begin() + lengthStart_[digits.size()], end, key);
    if (at == end || *at != key) return {};
    std::size_t k = static_cast<std::size_t>(at - keys_.begin());
    return std::span<const Entry>(entries_).subspan(starts_[k], starts_[k + 1] - starts_[k]);
}

std::size_t WordData::MemoryUsed() const {
    std::size_t bits = 0;
    for (std::size_t length = 1; length <= kShortKey; ++length)
        bits += exact_[length].capacity() + continues_[length].capacity();
    return bits / 8 + letters_.capacity() + words_.capacity() * sizeof(Word) +
           keys_.capacity() * sizeof(std::uint64_t) + starts_.capacity() * sizeof(std::uint32_t) +
           entries_.capacity() * sizeof(Entry);
}

}  // namespace phonewords
