#include "phonewords/PhonewordSearch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "phonewords/CommonnessFile.h"
#include "phonewords/NumberPlan.h"
#include "phonewords/NumberWriting.h"
#include "phonewords/PhoneInput.h"

namespace phonewords {

namespace {

constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > kMaxCount - b ? kMaxCount : a + b;
}

// The first three rules in one integer, higher first: digits spelled
// (8 bits), commonness added up (16 bits), 255 - group crossings (8 bits).
// A word in front adds to each part, so ranks add.
constexpr std::uint32_t RankOf(std::uint32_t spelled, std::uint32_t common,
                               std::uint32_t crossings) {
    return (spelled << 24) + (common << 8) + (255 - crossings);
}
constexpr std::uint32_t Spelled(std::uint32_t rank) { return rank >> 24; }
constexpr std::uint32_t Common(std::uint32_t rank) { return (rank >> 8) & 0xFFFF; }
constexpr std::uint32_t Crossings(std::uint32_t rank) { return 255 - (rank & 0xFF); }

// One way to write the digits from a position to the end, with the number
// of words fixed by the list it is in. `letters` holds the letters and kept
// digits of the positions from its own on.
struct Candidate {
    std::uint32_t rank = RankOf(0, 0, 0);
    std::uint16_t starts = 0;  // bit (15 - p) for a word starting at p: earlier starts first
    std::uint16_t next = 0;    // index of the rest in its list
    std::int32_t word = -1;    // the word at this position, or -1 for a kept digit
    std::uint8_t length = 0;   // digits this position's word or digit covers
    std::array<char, kMaxNumberDigits> letters{};
};

// A list's source: a word or a kept digit at this position, in front of
// the candidates of a later list; its head is the one at `index`.
struct Source {
    const Candidate* rest = nullptr;  // the later list
    std::uint8_t restAt = 0;          // its position
    std::uint8_t restWords = 0;       // and number of words
    std::uint16_t index = 0;
    std::int32_t word = -1;
    std::uint32_t rank = 0;  // what it adds to a rank: RankOf(spelled, common, crossings) - 255
    std::uint16_t start = 0;
    std::uint8_t length = 0;
    const char* letters = nullptr;  // of the word, or the digit
};

// A source in the heap of a list being filled, with its head's rank.
struct HeapEntry {
    std::uint32_t rank;
    std::uint32_t source;
};

// Within one list (same position, same number of words), after equal
// ranks: true iff the head of `a` comes before that of `b`, both covering
// the positions from `from` to `end`; compared without writing them out,
// the letters taken from the source up to its length and then from its
// rest.
bool HeadBefore(const Source& a, const Source& b, std::size_t from, std::size_t end) {
    const Candidate& ra = a.rest[a.index];
    const Candidate& rb = b.rest[b.index];
    for (std::size_t p = from; p < end; ++p) {
        char ca = p < from + a.length ? a.letters[p - from] : ra.letters[p];
        char cb = p < from + b.length ? b.letters[p - from] : rb.letters[p];
        if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
    return (ra.starts | a.start) > (rb.starts | b.start);
}

// The head of `s` at position `at`, written out.
Candidate Head(const Source& s, std::size_t at) {
    Candidate c = s.rest[s.index];
    c.next = s.index;
    c.length = s.length;
    c.word = s.word;
    std::memcpy(c.letters.data() + at, s.letters, s.length);
    c.rank += s.rank;
    c.starts = static_cast<std::uint16_t>(c.starts | s.start);
    return c;
}

struct WordChoice {
    const WordData::Entry* entry;
    std::uint8_t length;
};

// The search's working memory.
// A list being filled: its sources and their heap lie at `first` in the
// pools; `size` places of it are written.
struct ListState {
    bool ready = false;
    std::uint32_t first = 0;
    std::uint32_t sources = 0;
    std::uint32_t heap = 0;
    std::uint32_t size = 0;
};

struct Scratch {
    std::vector<WordChoice> choices;
    std::vector<std::uint32_t> choiceStart;  // where each position's choices start
    std::vector<std::uint64_t> count;
    std::vector<std::uint32_t> bestRank;
    std::vector<Candidate> best;  // the lists, `top` places each
    std::vector<ListState> lists;
    std::vector<Source> sources;  // pools, each list's part reserved up front
    std::vector<HeapEntry> heap;
};

std::string UpperCase(std::string_view word) {
    std::string upper(word);
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// A whole spelling as its words, in positions of the spelled part.
struct Piece {
    std::size_t position;
    std::size_t length;
    std::int32_t word;
};

// The number written with letters: the input's characters, with each word
// in capitals in place of its digits and the separators inside it dropped.
// Where the input runs two characters together and they are not of one
// word, a separator goes between them: the number's own at a break of its
// groups (1-800-FLOWERS from 18003569377), else a hyphen where a word
// meets a word or digit.
std::string WriteText(const PhoneInput& input, std::size_t kept, const NumberWriting& writing,
                      std::span<const Piece> pieces, const WordData& words) {
    std::size_t n = input.digits.size();
    // The index into pieces of each digit's word, or -1.
    std::array<std::int8_t, kMaxNumberDigits> pieceAt;
    pieceAt.fill(-1);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        for (std::size_t d = 0; d < pieces[k].length; ++d)
            pieceAt[kept + pieces[k].position + d] = static_cast<std::int8_t>(k);
    }
    std::string out;
    out.reserve(input.text.size() + pieces.size() * 2 + n / 3 + 2);
    std::size_t d = 0;
    for (std::size_t x = 0; x < input.text.size(); ++x) {
        if (d < n && x == input.at[d]) {
            bool wordHere = pieceAt[d] >= 0;
            if (d > 0 && input.at[d - 1] + 1 == x &&
                (pieceAt[d] < 0 || pieceAt[d] != pieceAt[d - 1])) {
                bool twoWords = wordHere && pieceAt[d - 1] >= 0;
                if (writing.groupBreak[d] && !twoWords) {
                    out += writing.separator;
                } else if (wordHere || pieceAt[d - 1] >= 0) {
                    out += '-';
                }
            }
            if (!wordHere) {
                out += input.digits[d];
            } else if (d == 0 || pieceAt[d - 1] != pieceAt[d]) {
                const Piece& piece = pieces[static_cast<std::size_t>(pieceAt[d])];
                out += UpperCase(words.letters(static_cast<std::uint32_t>(piece.word)));
            }
            ++d;
            continue;
        }
        // Separators inside a word go; between two words a hyphen stands
        // for them.
        bool insideWord = d > 0 && d < n && pieceAt[d] >= 0 && pieceAt[d] == pieceAt[d - 1];
        bool betweenWords = d > 0 && d < n && pieceAt[d] >= 0 && pieceAt[d - 1] >= 0 &&
                            pieceAt[d] != pieceAt[d - 1];
        if (betweenWords) {
            if (out.empty() || out.back() != '-') out += '-';
        } else if (!insideWord) {
            out += input.text[x];
        }
    }
    return out;
}

}  // namespace

PhonewordSearch::PhonewordSearch(std::shared_ptr<const WordData> words, SearchOptions options)
    : words_(std::move(words)), options_(std::move(options)) {
    if (options_.region.empty()) options_.region = DefaultRegion();
    options_.maxWords = std::clamp<std::size_t>(options_.maxWords, 1, kMaxNumberDigits);
}

SpellResult PhonewordSearch::Spell(std::string_view number, bool list) const {
    SpellResult result;
    PhoneInput input;
    Status parsed = ParsePhoneInput(number, input);
    result.input = input.text;
    if (!parsed.ok()) {
        result.error = parsed.message();
        return result;
    }
    result.digits = input.digits;

    // The kept part, and the groups a word should not run across: the
    // input's own, or where it has none in the spelled part, the library's.
    std::vector<bool> groupBreak = input.groupBreak;
    std::size_t kept = 0;
    NumberPlace place;
    if (options_.keep == KeepMode::kPrefix) {
        place = PlaceNumber(input, options_.region);
        if (place.placed) {
            kept = place.keptDigits;
            result.kept = place.kept;
            bool ownGroups = false;
            for (std::size_t d = kept + 1; d < groupBreak.size(); ++d) ownGroups |= groupBreak[d];
            if (!ownGroups) groupBreak = place.groupBreak;
        } else {
            result.note = "'" + input.text +
                          "' is not a number the phone-number library can place; every digit "
                          "is spelled";
        }
    } else if (options_.keep == KeepMode::kDigits) {
        kept = std::min(options_.keepDigits, input.digits.size());
        result.kept = input.digits.substr(0, kept);
    }
    result.keptDigits = kept;

    const std::size_t n = input.digits.size() - kept;
    const std::size_t maxWords = std::min(options_.maxWords, n);
    std::string_view digits = std::string_view(input.digits).substr(kept);
    const WordData& words = *words_;

    // Working memory, kept per thread between calls: a batch allocates
    // nothing per number for the search itself.
    thread_local Scratch scratch;
    Scratch& m = scratch;

    // The words that may start at each position; a start stops growing as
    // soon as no longer word begins with its digits.
    m.choices.clear();
    m.choiceStart.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        m.choiceStart[i] = static_cast<std::uint32_t>(m.choices.size());
        for (std::size_t length = 1; length <= kMaxWordLength && i + length <= n; ++length) {
            std::string_view part = digits.substr(i, length);
            char last = part.back();
            if (last < '2' || last > '9') break;
            for (const WordData::Entry& entry : words.Lookup(part)) {
                if (entry.offensive && !options_.allowOffensive) continue;
                if (length <= 2 && entry.commonness < kMostCommon) continue;
                m.choices.push_back({&entry, static_cast<std::uint8_t>(length)});
            }
            if (!words.Continues(part)) break;
        }
    }
    m.choiceStart[n] = static_cast<std::uint32_t>(m.choices.size());
    auto choicesAt = [&](std::size_t i) {
        return std::span<const WordChoice>(m.choices.data() + m.choiceStart[i],
                                           m.choiceStart[i + 1] - m.choiceStart[i]);
    };
    auto crossingsOf = [&](std::size_t i, std::size_t length) {
        std::uint8_t count = 0;
        for (std::size_t p = i + 1; p < i + length; ++p) count += groupBreak[kept + p] ? 1 : 0;
        return count;
    };

    // The count, by the same recursion over positions and words used.
    const std::size_t width = maxWords + 1;
    m.count.assign((n + 1) * width, 0);
    m.count[n * width] = 1;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            std::uint64_t total = m.count[(i + 1) * width + w];
            if (w > 0) {
                for (const WordChoice& choice : choicesAt(i)) {
                    total = SaturatingAdd(total, m.count[(i + choice.length) * width + w - 1]);
                }
            }
            m.count[i * width + w] = total;
        }
    }
    for (std::size_t w = 1; w <= maxWords; ++w)
        result.total = SaturatingAdd(result.total, m.count[w]);
    if (!list || options_.top == 0 || result.total == 0) return result;
    if (options_.keep != KeepMode::kPrefix) place = PlaceNumber(input, options_.region);
    const NumberWriting writing = WritingOf(input, place);

    // The rank of the best candidate of each list that has one, by the same
    // recursion: what the lists' heaps order their sources by before any
    // of them is written out.
    m.bestRank.assign((n + 1) * width, 0);
    m.bestRank[n * width] = RankOf(0, 0, 0);
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            std::uint32_t best = 0;
            if (m.count[(i + 1) * width + w] > 0) best = m.bestRank[(i + 1) * width + w];
            if (w > 0) {
                for (const WordChoice& choice : choicesAt(i)) {
                    std::size_t rest = (i + choice.length) * width + w - 1;
                    if (m.count[rest] == 0) continue;
                    std::uint32_t rank = m.bestRank[rest] +
                                         RankOf(choice.length, choice.entry->commonness,
                                                crossingsOf(i, choice.length)) -
                                         RankOf(0, 0, 0);
                    best = std::max(best, rank);
                }
            }
            m.bestRank[i * width + w] = best;
        }
    }

    // The best few of each list (position, words), filled only as far as
    // asked for: a list's candidates are its sources' heads, a word or kept
    // digit here in front of a candidate of a later list, merged through a
    // heap; taking one asks its source's list for the next. The heads are
    // compared where they lie and only those taken are written out.
    const std::size_t top = options_.top;
    const std::size_t lists = (n + 1) * width;
    m.best.resize(lists * top);
    m.lists.assign(lists, ListState{});
    std::uint32_t pool = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            m.lists[i * width + w].first = pool;
            if (i < n) pool += 1 + static_cast<std::uint32_t>(w > 0 ? choicesAt(i).size() : 0);
        }
    }
    m.sources.resize(pool);
    m.heap.resize(pool);
    // At the end only the empty spelling, of no words.
    for (std::size_t w = 0; w <= maxWords; ++w) m.lists[n * width + w].ready = true;
    m.lists[n * width].size = 1;
    m.best[n * width * top] = Candidate{};
    auto listAt = [&](std::size_t i, std::size_t w) {
        return m.best.data() + (i * width + w) * top;
    };

    // Fills list (i, w) to more than k places where it can; returns whether
    // it has place k.
    auto fill = [&](auto&& self, std::size_t i, std::size_t w, std::size_t k) -> bool {
        ListState& state = m.lists[i * width + w];
        if (k < state.size) return true;
        if (k >= top) return false;
        Source* sources = m.sources.data() + state.first;
        HeapEntry* heap = m.heap.data() + state.first;
        // A source's head is written in its later list only when it is
        // taken or ties with another on rank: until then its rank is known
        // from the best ranks alone.
        auto ensure = [&](const Source& s) { self(self, s.restAt, s.restWords, s.index); };
        auto worse = [&](const HeapEntry& a, const HeapEntry& b) {
            if (a.rank != b.rank) return a.rank < b.rank;
            ensure(sources[a.source]);
            ensure(sources[b.source]);
            return HeadBefore(sources[b.source], sources[a.source], i, n);
        };
        auto headRank = [&](const Source& s) { return s.rest[s.index].rank + s.rank; };
        if (!state.ready) {
            state.ready = true;
            auto add = [&](std::size_t j, std::size_t restWords, const WordData::Entry* entry,
                           std::size_t length) {
                if (m.count[j * width + restWords] == 0) return;
                Source& s = sources[state.sources++];
                s = Source{};
                s.rest = listAt(j, restWords);
                s.restAt = static_cast<std::uint8_t>(j);
                s.restWords = static_cast<std::uint8_t>(restWords);
                s.word = entry ? static_cast<std::int32_t>(entry->id) : -1;
                s.length = static_cast<std::uint8_t>(length);
                if (entry) {
                    s.letters = entry->letters;
                    s.rank = RankOf(static_cast<std::uint32_t>(length), entry->commonness,
                                    crossingsOf(i, length)) -
                             RankOf(0, 0, 0);
                    s.start = static_cast<std::uint16_t>(1u << (15 - i));
                } else {
                    s.letters = digits.data() + i;
                }
                heap[state.heap] = {m.bestRank[j * width + restWords] + s.rank, state.heap};
                ++state.heap;
            };
            add(i + 1, w, nullptr, 1);
            if (w > 0) {
                for (const WordChoice& choice : choicesAt(i))
                    add(i + choice.length, w - 1, choice.entry, choice.length);
            }
            std::make_heap(heap, heap + state.heap, worse);
        }
        Candidate* out = listAt(i, w);
        while (state.size <= k && state.heap > 0) {
            std::pop_heap(heap, heap + state.heap, worse);
            Source& s = sources[heap[state.heap - 1].source];
            ensure(s);
            out[state.size++] = Head(s, i);
            if (self(self, s.restAt, s.restWords, s.index + 1u)) {
                ++s.index;
                heap[state.heap - 1].rank = headRank(s);
                std::push_heap(heap, heap + state.heap, worse);
            } else {
                --state.heap;
            }
        }
        return k < state.size;
    };

    // The lists of each number of words at the first position, merged: the
    // fewer words first among equally many digits spelled.
    std::size_t taken[kMaxNumberDigits + 1] = {};
    result.spellings.reserve(std::min<std::size_t>(top, 64));
    while (result.spellings.size() < top) {
        std::size_t pick = 0;
        for (std::size_t w = 1; w <= maxWords; ++w) {
            if (!fill(fill, 0, w, taken[w])) continue;
            // Among equally many digits spelled the fewer words, the earlier
            // list, stay picked.
            if (pick == 0 ||
                Spelled(listAt(0, w)[taken[w]].rank) > Spelled(listAt(0, pick)[taken[pick]].rank))
                pick = w;
        }
        if (pick == 0) break;
        const Candidate& chosen = listAt(0, pick)[taken[pick]++];

        Spelling spelling;
        std::array<Piece, kMaxNumberDigits> pieceSpace;
        std::size_t pieceCount = 0;
        spelling.words.reserve(pick);
        std::size_t i = 0, w = pick;
        const Candidate* c = &chosen;
        while (i < n) {
            if (c->word >= 0) {
                std::uint32_t id = static_cast<std::uint32_t>(c->word);
                pieceSpace[pieceCount++] = {i, c->length, c->word};
                spelling.words.push_back({kept + i, c->length, std::string(words.letters(id)),
                                          words.word(id).commonness});
            }
            std::size_t nextW = c->word >= 0 ? w - 1 : w;
            std::size_t nextI = i + c->length;
            c = listAt(nextI, nextW) + c->next;
            i = nextI;
            w = nextW;
        }
        spelling.spelled = Spelled(chosen.rank);
        spelling.crossings = Crossings(chosen.rank);
        spelling.score = static_cast<std::int64_t>(spelling.spelled) * 10'000'000 +
                         static_cast<std::int64_t>(99 - pick) * 100'000 +
                         static_cast<std::int64_t>(Common(chosen.rank)) * 100 +
                         (99 - static_cast<std::int64_t>(spelling.crossings));
        spelling.text = WriteText(input, kept, writing,
                                  std::span<const Piece>(pieceSpace.data(), pieceCount), words);
        result.spellings.push_back(std::move(spelling));
    }
    return result;
}

}  // namespace phonewords
