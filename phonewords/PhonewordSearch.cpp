#include "phonewords/PhonewordSearch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <queue>

#include "phonewords/CommonnessFile.h"
#include "phonewords/NumberPlan.h"
#include "phonewords/PhoneInput.h"

namespace phonewords {

namespace {

constexpr std::size_t kMaxLength = 10;  // the longest word
constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > kMaxCount - b ? kMaxCount : a + b;
}

// One way to write the digits from a position to the end, with the number
// of words fixed by the list it is in. `letters` holds the letters and kept
// digits of the positions from its own on.
struct Candidate {
    std::uint8_t spelled = 0;
    std::uint8_t crossings = 0;
    std::uint16_t common = 0;
    std::uint16_t starts = 0;  // bit (15 - p) for a word starting at p: earlier starts first
    std::int32_t word = -1;    // the word at this position, or -1 for a kept digit
    std::uint8_t length = 0;   // digits this position's word or digit covers
    std::uint8_t next = 0;     // index of the rest in its list
    std::array<char, kMaxNumberDigits> letters{};
};

// Within one list (same position, same number of words): true iff `a`
// comes before `b`. Both cover the positions from `from` to `end`.
bool Before(const Candidate& a, const Candidate& b, std::size_t from, std::size_t end) {
    if (a.spelled != b.spelled) return a.spelled > b.spelled;
    if (a.common != b.common) return a.common > b.common;
    if (a.crossings != b.crossings) return a.crossings < b.crossings;
    int order = std::memcmp(a.letters.data() + from, b.letters.data() + from, end - from);
    if (order != 0) return order < 0;
    return a.starts > b.starts;
}

struct WordChoice {
    std::uint32_t id;
    std::uint8_t length;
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
// in capitals in place of its digits and the separators inside it dropped,
// and a hyphen where a word meets a word or digit with no separator between.
std::string WriteText(const PhoneInput& input, std::size_t kept, const std::vector<Piece>& pieces,
                      const WordData& words) {
    std::size_t n = input.digits.size();
    std::vector<std::int32_t> pieceAt(n, -1);  // index into pieces for each digit in a word
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        for (std::size_t d = 0; d < pieces[k].length; ++d)
            pieceAt[kept + pieces[k].position + d] = static_cast<std::int32_t>(k);
    }
    std::string out;
    std::size_t d = 0;
    for (std::size_t x = 0; x < input.text.size(); ++x) {
        if (d < n && x == input.at[d]) {
            bool wordHere = pieceAt[d] >= 0;
            if (d > 0 && input.at[d - 1] + 1 == x && pieceAt[d] != pieceAt[d - 1] &&
                (wordHere || pieceAt[d - 1] >= 0)) {
                out += '-';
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
    if (auto error = ParsePhoneInput(number, input)) {
        result.error = *error;
        return result;
    }
    result.input = input.text;
    result.digits = input.digits;

    // The kept part, and the groups a word should not run across: the
    // input's own, or where it has none in the spelled part, the library's.
    std::vector<bool> groupBreak = input.groupBreak;
    std::size_t kept = 0;
    if (options_.keep == KeepMode::kPrefix) {
        NumberPlace place = PlaceNumber(input, options_.region);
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

    // The words that may start at each position.
    std::vector<std::vector<WordChoice>> choices(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t length = 1; length <= kMaxLength && i + length <= n; ++length) {
            char last = digits[i + length - 1];
            if (last < '2' || last > '9') break;
            for (std::uint32_t id : words.Lookup(digits.substr(i, length))) {
                const WordData::Word& word = words.word(id);
                if (word.offensive && !options_.allowOffensive) continue;
                if (length <= 2 && word.commonness < kMostCommon) continue;
                choices[i].push_back({id, static_cast<std::uint8_t>(length)});
            }
        }
    }
    auto crossingsOf = [&](std::size_t i, std::size_t length) {
        std::uint8_t count = 0;
        for (std::size_t p = i + 1; p < i + length; ++p) count += groupBreak[kept + p] ? 1 : 0;
        return count;
    };

    // The count, by the same recursion over positions and words used.
    const std::size_t width = maxWords + 1;
    std::vector<std::uint64_t> count((n + 1) * width, 0);
    count[n * width] = 1;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            std::uint64_t total = count[(i + 1) * width + w];
            if (w > 0) {
                for (const WordChoice& choice : choices[i]) {
                    total = SaturatingAdd(total, count[(i + choice.length) * width + w - 1]);
                }
            }
            count[i * width + w] = total;
        }
    }
    for (std::size_t w = 1; w <= maxWords; ++w)
        result.total = SaturatingAdd(result.total, count[w]);
    if (!list || options_.top == 0 || result.total == 0) return result;

    // The best few of each list, from the last position to the first.
    const std::size_t top = options_.top;
    std::vector<std::vector<Candidate>> best((n + 1) * width);
    best[n * width].push_back(Candidate{});
    struct Source {
        const std::vector<Candidate>* rest;
        std::int32_t word;
        std::uint8_t length;
        std::size_t index;  // next candidate of `rest` to take
        Candidate head;
    };
    std::vector<Source> sources;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            sources.clear();
            auto make = [&](const Source& s, std::size_t index) {
                Candidate c = (*s.rest)[index];
                c.next = static_cast<std::uint8_t>(index);
                c.length = s.length;
                c.word = s.word;
                if (s.word >= 0) {
                    std::uint32_t id = static_cast<std::uint32_t>(s.word);
                    std::memcpy(c.letters.data() + i, words.letters(id).data(), s.length);
                    c.spelled = static_cast<std::uint8_t>(c.spelled + s.length);
                    c.common = static_cast<std::uint16_t>(c.common + words.word(id).commonness);
                    c.crossings = static_cast<std::uint8_t>(c.crossings + crossingsOf(i, s.length));
                    c.starts = static_cast<std::uint16_t>(c.starts | (1u << (15 - i)));
                } else {
                    c.letters[i] = digits[i];
                }
                return c;
            };
            auto add = [&](const std::vector<Candidate>& rest, std::int32_t word,
                           std::size_t length) {
                if (rest.empty()) return;
                Source s{&rest, word, static_cast<std::uint8_t>(length), 0, {}};
                s.head = make(s, 0);
                sources.push_back(s);
            };
            add(best[(i + 1) * width + w], -1, 1);
            if (w > 0) {
                for (const WordChoice& choice : choices[i]) {
                    add(best[(i + choice.length) * width + w - 1],
                        static_cast<std::int32_t>(choice.id), choice.length);
                }
            }
            if (sources.empty()) continue;
            auto worse = [&](std::size_t a, std::size_t b) {
                return Before(sources[b].head, sources[a].head, i, n);
            };
            std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(worse)> heads(
                worse);
            for (std::size_t s = 0; s < sources.size(); ++s) heads.push(s);
            std::vector<Candidate>& out = best[i * width + w];
            while (!heads.empty() && out.size() < top) {
                std::size_t s = heads.top();
                heads.pop();
                out.push_back(sources[s].head);
                if (++sources[s].index < sources[s].rest->size()) {
                    sources[s].head = make(sources[s], sources[s].index);
                    heads.push(s);
                }
            }
        }
    }

    // The lists of each number of words at the first position, merged: the
    // fewer words first among equally many digits spelled.
    std::vector<std::size_t> taken(width, 0);
    while (result.spellings.size() < top) {
        std::size_t pick = 0;
        for (std::size_t w = 1; w <= maxWords; ++w) {
            const std::vector<Candidate>& candidates = best[w];
            if (taken[w] >= candidates.size()) continue;
            if (pick == 0) {
                pick = w;
                continue;
            }
            // Among equally many digits spelled the fewer words, the earlier
            // list, stay picked.
            if (candidates[taken[w]].spelled > best[pick][taken[pick]].spelled) pick = w;
        }
        if (pick == 0) break;
        const Candidate& chosen = best[pick][taken[pick]++];

        Spelling spelling;
        std::vector<Piece> pieces;
        std::size_t i = 0, w = pick;
        const Candidate* c = &chosen;
        while (i < n) {
            if (c->word >= 0) {
                std::uint32_t id = static_cast<std::uint32_t>(c->word);
                pieces.push_back({i, c->length, c->word});
                spelling.words.push_back({kept + i, c->length, std::string(words.letters(id)),
                                          words.word(id).commonness});
            }
            std::size_t nextW = c->word >= 0 ? w - 1 : w;
            std::size_t nextI = i + c->length;
            c = &best[nextI * width + nextW][c->next];
            i = nextI;
            w = nextW;
        }
        spelling.spelled = chosen.spelled;
        spelling.crossings = chosen.crossings;
        spelling.score = static_cast<std::int64_t>(chosen.spelled) * 10'000'000 +
                         static_cast<std::int64_t>(99 - pick) * 100'000 +
                         static_cast<std::int64_t>(chosen.common) * 100 + (99 - chosen.crossings);
        spelling.text = WriteText(input, kept, pieces, words);
        result.spellings.push_back(std::move(spelling));
    }
    return result;
}

}  // namespace phonewords
