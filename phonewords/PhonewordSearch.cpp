#include "phonewords/PhonewordSearch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <tuple>

#include "phonewords/CommonnessFile.h"
#include "phonewords/NumberPlan.h"
#include "phonewords/NumberWriting.h"
#include "phonewords/PhoneInput.h"
#include "phonewords/QuotedEntry.h"
#include "phonewords/ReadPhoneword.h"
#include "phonewords/Score.h"

using util::Status;

using dictionary::kMaxWordLength;

namespace phonewords {

namespace {

constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > kMaxCount - b ? kMaxCount : a + b;
}

// Without a division: the count multiplies for every length at every place.
std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product;
    return __builtin_mul_overflow(a, b, &product) ? kMaxCount : product;
}

// A score no spelling reaches: the mark of a list with no candidate.
constexpr std::int32_t kNoScore = std::numeric_limits<std::int32_t>::min() / 4;

// One- and two-letter words at least this common take part: a short word
// that the frequency list has not met is noise.
constexpr int kMaxShortWordCost = 700;

// The lists of the search are of two kinds: any spelling of the rest, or
// only those that start with a word (what may follow kept digits, which are
// taken a whole run at a time).
enum ListKind : std::size_t { kAny = 0, kWordFirst = 1 };

// One way to write the digits from a position to the end, with the number
// of words fixed by the list it is in. `letters` holds the letters and kept
// digits of the positions from its own on. Its first piece is a word, a
// phrase of two words, or a run of kept digits.
struct Candidate {
    std::int32_t score = 0;
    std::uint16_t starts = 0;  // bit (15 - p) for a word starting at p: earlier starts first
    std::uint16_t next = 0;    // index of the rest in its list
    std::int32_t word = -1;    // the first piece's (first) word, or -1 for kept digits
    std::int32_t second = -1;  // the second word of a phrase, or -1
    std::uint8_t length = 0;   // digits the first piece covers
    std::uint8_t split = 0;    // digits of a phrase's first word
    std::array<char, kMaxNumberDigits> letters{};
};

// A piece that may start at a position: a word, a phrase or (in the lists
// themselves) a run of kept digits, with the points it adds.
struct PieceChoice {
    std::int32_t word = -1;
    std::int32_t second = -1;
    std::uint8_t length = 0;
    std::uint8_t split = 0;
    // The words of one position and length stand together, best first:
    // how many of them are left from this one on.
    std::uint16_t run = 1;
    bool endsPhrase = false;  // a word that is the second of a known phrase
    std::int32_t points = 0;
    const char* letters = nullptr;
};

// A list's source: a piece at this position in front of the candidates of
// a later list; its head is the one at `index`.
struct Source {
    const Candidate* rest = nullptr;  // the later list
    std::uint32_t restList = 0;       // its index
    std::uint16_t index = 0;
    std::uint16_t start = 0;
    std::int32_t choice = -1;  // the piece's index in the choices, for a word
    PieceChoice piece;
};

// A source in the heap of a list being filled, with its head's score: exact
// once the head is known, before that the best its later list could give.
struct HeapEntry {
    std::int32_t score;
    std::uint32_t source;
    bool exact;
};

// Within one list (same position, same number of words), after equal
// scores: true iff the head of `a` comes before that of `b`, both covering
// the positions from `from` to `end`; compared without writing them out,
// the letters taken from the source up to its length and then from its
// rest.
bool HeadBefore(const Source& a, const Source& b, std::size_t from, std::size_t end) {
    const Candidate& ra = a.rest[a.index];
    const Candidate& rb = b.rest[b.index];
    for (std::size_t p = from; p < end; ++p) {
        char ca = p < from + a.piece.length ? a.piece.letters[p - from] : ra.letters[p];
        char cb = p < from + b.piece.length ? b.piece.letters[p - from] : rb.letters[p];
        if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
    return (ra.starts | a.start) > (rb.starts | b.start);
}

// The head of `s` at position `at`, written out.
Candidate Head(const Source& s, std::size_t at) {
    Candidate c = s.rest[s.index];
    if (s.piece.length == 0) return c;  // the word-first list, passed through
    c.next = s.index;
    c.length = s.piece.length;
    c.split = s.piece.split;
    c.word = s.piece.word;
    c.second = s.piece.second;
    std::memcpy(c.letters.data() + at, s.piece.letters, s.piece.length);
    c.score += s.piece.points;
    c.starts = static_cast<std::uint16_t>(c.starts | s.start);
    return c;
}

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

// A phrase found in a number: its position and its two words' choices.
struct PhraseAt {
    std::uint32_t position, first, second;
};

struct Scratch {
    std::vector<PieceChoice> choices;
    std::vector<PieceChoice> ordered;
    std::vector<PhraseAt> phrases;
    std::vector<std::pair<std::int32_t, std::uint32_t>> byId;
    // The words that may stand at each position with each length, listed
    // or not.
    std::array<std::array<std::uint32_t, kMaxWordLength + 1>, kMaxNumberDigits> keyWords;
    // The lengths of the words at each position, shortest first, and how many.
    std::array<std::array<std::uint8_t, kMaxWordLength>, kMaxNumberDigits> lengths;
    std::array<std::uint8_t, kMaxNumberDigits> lengthCount;
    std::vector<std::uint32_t> choiceStart;  // where each position's choices start
    std::vector<std::array<char, kMaxNumberDigits>> phraseLetters;
    // The points of a run of kept digits, by its first and past-the-end position.
    std::array<std::array<std::int32_t, kMaxNumberDigits + 1>, kMaxNumberDigits> runPoints;
    std::vector<std::uint64_t> count;     // spellings of the rest, by list
    std::vector<std::int32_t> bestScore;  // at most the best candidate's score, by list
    std::vector<Candidate> best;          // the lists, `cap` places each
    std::vector<ListState> lists;
    std::vector<Source> sources;  // pools, each list's part reserved up front
    std::vector<HeapEntry> heap;
};

// The calling thread's working memory, found once per search: reached
// straight, a thread-local object of a shared library is looked up again at
// every use.
[[gnu::noinline]] Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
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
    // Written in place: every character of the input at most once, a word's
    // letters standing for its digits, and at most one separator more in
    // front of each digit.
    char out[kMaxDialledTextBytes + kMaxNumberDigits];
    std::size_t size = 0;
    const std::string& text = input.text;
    std::size_t from = 0;  // the input's first character not yet written
    for (std::size_t d = 0; d < n; ++d) {
        const std::size_t at = input.at[d];
        const int here = pieceAt[d];
        const int before = d > 0 ? pieceAt[d - 1] : -1;
        if (at > from) {
            // Separators inside a word go; between two words a hyphen
            // stands for them.
            const bool insideWord = here >= 0 && here == before;
            if (!insideWord && here >= 0 && before >= 0) {
                if (size == 0 || out[size - 1] != '-') out[size++] = '-';
            } else if (!insideWord) {
                for (std::size_t x = from; x < at; ++x) out[size++] = text[x];
            }
        } else if (d > 0 && (here < 0 || here != before)) {
            bool twoWords = here >= 0 && before >= 0;
            if (writing.groupBreak[d] && !twoWords) {
                out[size++] = writing.separator;
            } else if (here >= 0 || before >= 0) {
                out[size++] = '-';
            }
        }
        if (here < 0) {
            out[size++] = input.digits[d];
        } else if (here != before) {
            const Piece& piece = pieces[static_cast<std::size_t>(here)];
            for (char c : words.letters(static_cast<std::uint32_t>(piece.word)))
                out[size++] = static_cast<char>(c - 'a' + 'A');
        }
        from = at + 1;
    }
    for (std::size_t x = from; x < text.size(); ++x) out[size++] = text[x];
    return std::string(out, size);
}

}  // namespace

std::vector<PlacedWord> Spelling::Words() const {
    std::vector<PlacedWord> words;
    for (const ScoredPiece& piece : pieces.pieces()) {
        if (!piece.word) continue;
        words.push_back({keptDigits + piece.position, piece.length, std::string(pieces.text(piece)),
                         piece.commonness});
    }
    return words;
}

std::string Spelling::Why() const {
    std::string why;
    AppendWhy(why);
    return why;
}

PhonewordSearch::PhonewordSearch(std::shared_ptr<const WordData> words, SearchOptions options)
    : words_(std::move(words)), options_(std::move(options)) {
    if (options_.region.empty()) options_.region = DefaultRegion();
    options_.maxWords = std::clamp<std::size_t>(options_.maxWords, 1, kMaxNumberDigits);
}

SpellResult PhonewordSearch::Spell(std::string_view number, bool list) const {
    SpellResult result;
    PhoneInput input;
    // A phoneword may run past the longest number, as read takes it.
    Status parsed = ParsePhoneInput(number, input, std::string::npos);
    result.input = input.text;
    if (!parsed.ok()) {
        result.error = parsed.message();
        return result;
    }
    // Letters past the number's length are not dialled: the number spelled
    // is the one read dials, grouped as it writes it.
    if (std::find(input.letter.begin(), input.letter.end(), true) != input.letter.end()) {
        ReadResult read = ReadPhoneword(number, options_.region);
        if (!read.error.empty()) {
            result.error = std::move(read.error);
            return result;
        }
        if (!read.notDialled.empty()) {
            // The dialled part as read writes it, with its groups: it may
            // be longer than the entry was.
            PhoneInput dialled;
            if (Status taken =
                    ParsePhoneInput(read.text, dialled, kMaxNumberDigits, kMaxDialledTextBytes);
                !taken.ok()) {
                result.error = taken.message();
                return result;
            }
            input = std::move(dialled);
            result.note = NotDialledNote(read);
            result.notDialled = std::move(read.notDialled);
        }
    }
    if (input.digits.size() > kMaxNumberDigits) {
        result.error = TooManyDigits(input);
        return result;
    }
    result.digits = input.digits;

    // The kept part, and the groups a word should not run across: the
    // input's own, or where it has none in the spelled part, the library's.
    const std::vector<bool>* groupBreak = &input.groupBreak;
    std::size_t kept = 0;
    NumberPlace place;
    if (options_.keep == KeepMode::kPrefix) {
        place = PlaceNumber(input, options_.region);
        if (place.placed) {
            kept = place.keptDigits;
            result.kept = place.kept;
            bool ownGroups = false;
            for (std::size_t d = kept + 1; d < groupBreak->size(); ++d)
                ownGroups |= (*groupBreak)[d];
            if (!ownGroups) groupBreak = &place.groupBreak;
        } else {
            if (!result.note.empty()) result.note += "; ";
            result.note += QuotedEntry(result.input) +
                           " is not a number the phone-number library can place; every digit "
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
    const ScoreModel& model = kScoreModel;

    // Working memory, kept per thread between calls: a batch allocates
    // nothing per number for the search itself.
    Scratch& m = ThreadScratch();

    // Where the number's groups break in the spelled part (before position
    // p), and how many breaks come before each position, read once.
    std::array<bool, kMaxNumberDigits + 1> breakAt{};
    std::array<std::uint8_t, kMaxNumberDigits + 1> breaksBefore{};
    for (std::size_t p = 0; p < n; ++p) {
        breakAt[p] = (*groupBreak)[kept + p];
        breaksBefore[p + 1] = static_cast<std::uint8_t>(breaksBefore[p] + (breakAt[p] ? 1 : 0));
    }
    auto crossingsOf = [&](std::size_t i, std::size_t length) {
        return static_cast<int>(breaksBefore[i + length]) - breaksBefore[i + 1];
    };
    // A run of kept digits from i to j is a group of its own when the
    // number breaks at both its ends. One at the start that the text
    // writes against the kept digits before it (afterKept, set once the
    // text's groups are known) reads as more of them.
    bool afterKept = false;
    auto runPlace = [&](std::size_t i, std::size_t j) {
        if (i == 0 && afterKept) return RunPlace::kAfterKept;
        bool ownGroup = (i == 0 || breakAt[i]) && (j == n || breakAt[j]);
        return ownGroup             ? RunPlace::kGroup
               : (i == 0 || j == n) ? RunPlace::kEnd
                                    : RunPlace::kMiddle;
    };
    // A word's points: its own, less what its place costs (the same for
    // every word of one position and length).
    auto placePoints = [&](std::size_t i, std::size_t length) {
        return -model.boundary - crossingsOf(i, length) * model.crossing;
    };
    auto wordPoints = [&](const WordData::Entry& entry, std::int32_t place) {
        return -static_cast<std::int32_t>(entry.cost) + (entry.name ? model.name : 0) + place;
    };

    // The words that may start at each position; a start stops growing as
    // soon as no longer word begins with its digits. Then the phrases: a
    // word here and a word right after it that make a known phrase.
    // The listing takes at most `cap` words of one position and length, the
    // best: no more can ever reach a list.
    const std::size_t top = options_.top;
    const std::size_t cap = top + std::max<std::size_t>(8, top / 2);
    const bool listing = list && top > 0;
    m.choices.clear();
    m.choiceStart.assign(n + 1, 0);
    std::vector<std::uint32_t>& wordsEnd = m.choiceStart;  // reused below as the phrases' end
    std::array<std::uint32_t, kMaxNumberDigits + 1> firstWord{}, lastWord{};
    for (std::size_t i = 0; i < n; ++i) {
        firstWord[i] = static_cast<std::uint32_t>(m.choices.size());
        m.keyWords[i].fill(0);
        m.lengthCount[i] = 0;
        WordData::DigitCode code;
        for (std::size_t length = 1; length <= kMaxWordLength && i + length <= n; ++length) {
            char last = digits[i + length - 1];
            if (last < '2' || last > '9') break;
            code.Append(last);
            std::size_t first = m.choices.size();
            std::uint32_t allowed = 0;
            const std::int32_t place = placePoints(i, length);
            for (const WordData::Entry& entry : words.Lookup(code)) {
                if (entry.offensive && !options_.allowOffensive) continue;
                if (length <= 2 && entry.cost > kMaxShortWordCost) continue;
                ++allowed;
                if (!listing) continue;
                m.choices.push_back({static_cast<std::int32_t>(entry.id), -1,
                                     static_cast<std::uint8_t>(length), 0, 1, entry.endsPhrase,
                                     wordPoints(entry, place), entry.letters});
            }
            m.keyWords[i][length] = allowed;
            if (allowed > 0) m.lengths[i][m.lengthCount[i]++] = static_cast<std::uint8_t>(length);
            // Best first, and on equal points by their letters, as the
            // lists order heads with the same rest.
            // The lookup gives them in that order unless a name's bonus
            // moves one up.
            auto begin = m.choices.begin() + static_cast<std::ptrdiff_t>(first);
            // Ids are in the words' byte order, and words of one length
            // compare as their ids do.
            auto better = [](const PieceChoice& a, const PieceChoice& b) {
                if (a.points != b.points) return a.points > b.points;
                return a.word < b.word;
            };
            if (!std::is_sorted(begin, m.choices.end(), better))
                std::sort(begin, m.choices.end(), better);
            if (m.choices.size() - first > cap) m.choices.resize(first + cap);
            for (std::size_t c = first; c < m.choices.size(); ++c)
                m.choices[c].run = static_cast<std::uint16_t>(m.choices.size() - c);
            if (!words.Continues(code)) break;
        }
        lastWord[i] = static_cast<std::uint32_t>(m.choices.size());
    }
    firstWord[n] = lastWord[n] = static_cast<std::uint32_t>(m.choices.size());
    // Phrases, gathered apart so that the words' letters stay put.
    std::vector<PhraseAt>& phrases = m.phrases;
    phrases.clear();
    if (maxWords >= 2) {
        // Each position's words by id, so that a word's phrases (by the id
        // of their second word) meet the words after it: the shorter list
        // looked up in the longer.
        // Only words that end some phrase are looked for.
        std::vector<std::pair<std::int32_t, std::uint32_t>>& byId = m.byId;
        byId.clear();
        std::array<std::uint32_t, kMaxNumberDigits + 1> idStart{};
        for (std::size_t j = 0; j < n; ++j) {
            idStart[j] = static_cast<std::uint32_t>(byId.size());
            for (std::uint32_t c = firstWord[j]; c < lastWord[j]; ++c) {
                if (m.choices[c].endsPhrase) byId.emplace_back(m.choices[c].word, c);
            }
            std::sort(byId.begin() + idStart[j], byId.end());
        }
        idStart[n] = static_cast<std::uint32_t>(byId.size());
        for (std::size_t i = 0; i < n; ++i) {
            for (std::uint32_t a = firstWord[i]; a < lastWord[i]; ++a) {
                std::size_t j = i + m.choices[a].length;
                if (j >= n || idStart[j] == idStart[j + 1]) continue;
                std::span<const WordData::Phrase> of =
                    words.PhrasesOf(static_cast<std::uint32_t>(m.choices[a].word));
                if (of.empty()) continue;
                auto begin = byId.begin() + idStart[j], end = byId.begin() + idStart[j + 1];
                if (of.size() <= static_cast<std::size_t>(end - begin)) {
                    for (const WordData::Phrase& p : of) {
                        auto b = std::lower_bound(begin, end,
                                                  std::pair<std::int32_t, std::uint32_t>(
                                                      static_cast<std::int32_t>(p.second), 0));
                        for (; b != end && b->first == static_cast<std::int32_t>(p.second); ++b)
                            phrases.push_back({static_cast<std::uint32_t>(i), a, b->second});
                    }
                } else {
                    for (auto b = begin; b != end; ++b) {
                        auto p =
                            std::lower_bound(of.begin(), of.end(), b->first,
                                             [](const WordData::Phrase& x, std::int32_t id) {
                                                 return static_cast<std::int32_t>(x.second) < id;
                                             });
                        if (p != of.end() && static_cast<std::int32_t>(p->second) == b->first)
                            phrases.push_back({static_cast<std::uint32_t>(i), a, b->second});
                    }
                }
            }
        }
        std::sort(phrases.begin(), phrases.end(), [](const PhraseAt& x, const PhraseAt& y) {
            return std::tie(x.position, x.first, x.second) <
                   std::tie(y.position, y.first, y.second);
        });
    }
    m.phraseLetters.resize(phrases.size());
    // Each position's choices: its words, then its phrases, in one run;
    // with no phrase, as they are.
    if (phrases.empty()) {
        for (std::size_t i = 0; i <= n; ++i) wordsEnd[i] = firstWord[i];
    } else {
        std::vector<PieceChoice>& ordered = m.ordered;
        ordered.clear();
        std::size_t nextPhrase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            wordsEnd[i] = static_cast<std::uint32_t>(ordered.size());
            ordered.insert(ordered.end(), m.choices.begin() + firstWord[i],
                           m.choices.begin() + lastWord[i]);
            for (; nextPhrase < phrases.size() && phrases[nextPhrase].position == i; ++nextPhrase) {
                const PieceChoice& a = m.choices[phrases[nextPhrase].first];
                const PieceChoice& b = m.choices[phrases[nextPhrase].second];
                std::array<char, kMaxNumberDigits>& text = m.phraseLetters[nextPhrase];
                std::memcpy(text.data(), a.letters, a.length);
                std::memcpy(text.data() + a.length, b.letters, b.length);
                // The boundary between the two words is counted in each word's points.
                ordered.push_back({a.word, b.word, static_cast<std::uint8_t>(a.length + b.length),
                                   a.length, 1, false, a.points + b.points + model.phrase,
                                   text.data()});
            }
        }
        wordsEnd[n] = static_cast<std::uint32_t>(ordered.size());
        m.choices.swap(ordered);
    }
    auto choicesAt = [&](std::size_t i) {
        return std::span<const PieceChoice>(m.choices.data() + m.choiceStart[i],
                                            m.choiceStart[i + 1] - m.choiceStart[i]);
    };
    auto wordsOf = [](const PieceChoice& c) -> std::size_t { return c.second >= 0 ? 2 : 1; };

    // The count, over positions and words used, each digit a word's or kept:
    // phrases are spellings of two words already counted.
    const std::size_t width = maxWords + 1;
    auto listIndex = [&](std::size_t i, std::size_t w, ListKind kind) {
        return (i * width + w) * 2 + kind;
    };
    const std::size_t lists = (n + 1) * width * 2;
    m.count.assign(lists, 0);
    m.count[listIndex(n, 0, kAny)] = m.count[listIndex(n, 0, kWordFirst)] = 1;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            std::uint64_t wordFirst = 0;
            if (w > 0) {
                for (std::size_t l = 0; l < m.lengthCount[i]; ++l) {
                    std::size_t length = m.lengths[i][l];
                    wordFirst = SaturatingAdd(
                        wordFirst, SaturatingMultiply(m.keyWords[i][length],
                                                      m.count[listIndex(i + length, w - 1, kAny)]));
                }
            }
            m.count[listIndex(i, w, kWordFirst)] = wordFirst;
            m.count[listIndex(i, w, kAny)] =
                SaturatingAdd(wordFirst, m.count[listIndex(i + 1, w, kAny)]);
        }
    }
    for (std::size_t w = 1; w <= maxWords; ++w)
        result.total = SaturatingAdd(result.total, m.count[listIndex(0, w, kAny)]);
    if (result.total == 0) result.noSpelling = NoSpellingOf(result.digits, kept);
    if (!listing || result.total == 0) return result;
    // With its first digits kept by choice, the number is placed only for
    // its text, so that they are written in its groups as a kept prefix is,
    // and only where the input has no groups of its own. Spelled whole, it
    // is not placed: its text follows the input's groups alone, and the
    // number plan is not loaded for it, nor for a count.
    if (options_.keep == KeepMode::kDigits) {
        bool ownGroups = false;
        for (std::size_t d = 1; d < input.groupBreak.size(); ++d) ownGroups |= input.groupBreak[d];
        if (!ownGroups) place = PlaceNumber(input, options_.region);
    }
    const NumberWriting writing = WritingOf(input, place);
    // The text writes a separator between the kept digits and the first
    // spelled one where the input has one or the number's groups break.
    afterKept = kept > 0 && kept < input.digits.size() &&
                input.at[kept] == input.at[kept - 1] + 1 && !writing.groupBreak[kept];

    // A run may be followed by a word-first list, or end the number with no
    // words left to place.
    // Which list that is for each end and number of words, or -1, looked
    // up once: both recursions below ask for every pair of ends. And the
    // ends that have one, by the words left, last first.
    std::array<std::array<std::int32_t, kMaxNumberDigits + 1>, kMaxNumberDigits + 1> runRestAt;
    std::array<std::array<std::uint8_t, kMaxNumberDigits>, kMaxNumberDigits + 1> runEnds;
    std::array<std::uint8_t, kMaxNumberDigits + 1> runEndCount{};
    std::array<bool, kMaxNumberDigits + 1> anyRunEnds{};
    for (std::size_t j = n; j >= 1; --j) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            std::size_t rest = listIndex(j, w, kWordFirst);
            bool ends = j == n ? w == 0 : m.count[rest] > 0;
            runRestAt[j][w] = ends ? static_cast<std::int32_t>(rest) : -1;
            if (ends) runEnds[w][runEndCount[w]++] = static_cast<std::uint8_t>(j);
            anyRunEnds[j] = anyRunEnds[j] || ends;
        }
    }
    auto runRest = [&](std::size_t j, std::size_t w) -> std::int64_t { return runRestAt[j][w]; };
    // The points of each run of kept digits from i to an end j that some
    // list follows, worked out once: the recursions below ask for them
    // again and again.
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t withoutLetters = 0;
        for (std::size_t j = i + 1; j <= n; ++j) {
            withoutLetters += digits[j - 1] < '2' ? 1 : 0;
            if (!anyRunEnds[j]) continue;
            m.runPoints[i][j] = RunPoints(withoutLetters, j - i - withoutLetters,
                                          j == i + 1 ? digits[i] : '\0', runPlace(i, j));
        }
    }
    auto runPoints = [&](std::size_t i, std::size_t j) { return m.runPoints[i][j]; };

    // The best score of each list, by the same recursion: what the lists'
    // heaps order their sources by before any of them is written out. It
    // may be above the list's real best, never below: canonical order and
    // the offensive filter take candidates out.
    m.bestScore.assign(lists, kNoScore);
    m.bestScore[listIndex(n, 0, kAny)] = m.bestScore[listIndex(n, 0, kWordFirst)] = 0;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            std::int32_t best = kNoScore;
            std::span<const PieceChoice> at = choicesAt(i);
            for (std::size_t c = 0; c < at.size(); c += at[c].run) {
                const PieceChoice& choice = at[c];
                if (wordsOf(choice) > w) continue;
                std::size_t rest = listIndex(i + choice.length, w - wordsOf(choice), kAny);
                if (m.count[rest] == 0) continue;
                best = std::max(best, m.bestScore[rest] + choice.points);
            }
            m.bestScore[listIndex(i, w, kWordFirst)] = best;
            for (std::size_t e = 0; e < runEndCount[w] && runEnds[w][e] > i; ++e) {
                std::size_t j = runEnds[w][e];
                best = std::max(
                    best, m.bestScore[static_cast<std::size_t>(runRestAt[j][w])] + runPoints(i, j));
            }
            m.bestScore[listIndex(i, w, kAny)] = best;
        }
    }

    // The best few of each list, filled only as far as asked for: a list's
    // candidates are its sources' heads, a piece here in front of a
    // candidate of a later list, merged through a heap; taking one asks its
    // source's list for the next. A head is left out when its first two
    // words make a known phrase (the phrase piece gives the same spelling)
    // or when letters across its first piece's end spell an offensive word;
    // each list holds a margin of places beyond `top` for what is left out
    // after it.
    // The pools only grow: every place is written before it is read, so
    // what a number before this one left there is never set back.
    auto grow = [](auto& pool, std::size_t size) {
        if (pool.size() < size) pool.resize(size);
    };
    grow(m.best, lists * cap);
    m.lists.resize(lists);
    std::fill(m.lists.begin(), m.lists.end(), ListState{});
    std::uint32_t pool = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        for (std::size_t w = 0; w <= maxWords; ++w) {
            std::uint32_t pieces = i < n ? static_cast<std::uint32_t>(choicesAt(i).size()) : 0;
            m.lists[listIndex(i, w, kWordFirst)].first = pool;
            pool += pieces;
            m.lists[listIndex(i, w, kAny)].first = pool;
            pool += 1 + static_cast<std::uint32_t>(n - i);
        }
    }
    grow(m.sources, pool);
    grow(m.heap, pool);
    auto listAt = [&](std::size_t index) { return m.best.data() + index * cap; };
    for (std::size_t w = 0; w <= maxWords; ++w) {
        m.lists[listIndex(n, w, kAny)].ready = m.lists[listIndex(n, w, kWordFirst)].ready = true;
    }
    for (ListKind kind : {kAny, kWordFirst}) {
        m.lists[listIndex(n, 0, kind)].size = 1;
        *listAt(listIndex(n, 0, kind)) = Candidate{};
    }

    // True iff the head of `s` in front of `rest` at position i may stand.
    auto headStands = [&](const Source& s, const Candidate& rest, std::size_t i) {
        if (s.piece.word < 0) return true;
        if (s.piece.second < 0 && rest.word >= 0 &&
            words.IsPhrase(static_cast<std::uint32_t>(s.piece.word),
                           static_cast<std::uint32_t>(rest.word)))
            return false;
        if (options_.allowOffensive) return true;
        // Offensive words that start in this piece and run past its end, or
        // past the end of a phrase's first word.
        std::size_t length = s.piece.length;
        // Offensive words are of letters: none runs past a word that ends
        // the number or meets a kept digit.
        if (s.piece.second < 0 &&
            (i + length == n || rest.letters[i + length] < 'a' || rest.letters[i + length] > 'z'))
            return true;
        auto letterAt = [&](std::size_t p) {
            return p < length ? s.piece.letters[p] : rest.letters[i + p];
        };
        std::size_t available = n - i;
        for (std::size_t st = 0; st < length && st + 1 < available; ++st) {
            char a = letterAt(st), b = letterAt(st + 1);
            if (a < 'a' || a > 'z' || b < 'a' || b > 'z' || !words.MayStartOffensive(a, b))
                continue;
            std::size_t end = s.piece.second >= 0 && st < s.piece.split ? s.piece.split : length;
            char text[kMaxNumberDigits];
            std::size_t most = std::min(words.LongestOffensive(), available - st);
            // Of three letters or more, only the lengths some word has.
            std::uint16_t lengths = 0;
            if (most >= 3) {
                char c = letterAt(st + 2);
                if (c >= 'a' && c <= 'z') lengths = words.OffensiveLengths(a, b, c);
                if (lengths == 0) most = 2;
            }
            for (std::size_t k = 0; k < most; ++k) text[k] = letterAt(st + k);
            for (std::size_t l = std::max<std::size_t>(2, end - st + 1); l <= most; ++l) {
                if (l >= 3 && (lengths >> l & 1u) == 0) continue;
                if (words.IsOffensive(std::string_view(text, l))) return false;
            }
        }
        return true;
    };

    // Fills list `index` (at position i) to more than k places where it
    // can; returns whether it has place k.
    auto fill = [&](auto&& self, std::size_t index, std::size_t k) -> bool {
        ListState& state = m.lists[index];
        if (k < state.size) return true;
        if (k >= cap) return false;
        const std::size_t i = index / 2 / width;
        const std::size_t w = index / 2 % width;
        Source* sources = m.sources.data() + state.first;
        HeapEntry* heap = m.heap.data() + state.first;
        auto worse = [&](const HeapEntry& a, const HeapEntry& b) {
            if (a.score != b.score) return a.score < b.score;
            if (a.exact != b.exact) return a.exact;
            if (!a.exact) return a.source > b.source;
            return HeadBefore(sources[b.source], sources[a.source], i, n);
        };
        if (!state.ready) {
            state.ready = true;
            auto add = [&](std::size_t rest, const PieceChoice& piece, std::int32_t choice) {
                Source& s = sources[state.sources];
                s = Source{};
                s.rest = listAt(rest);
                s.restList = static_cast<std::uint32_t>(rest);
                s.choice = choice;
                s.piece = piece;
                if (piece.word >= 0) {
                    s.start = static_cast<std::uint16_t>(1u << (15 - i));
                    if (piece.second >= 0)
                        s.start |= static_cast<std::uint16_t>(1u << (15 - i - piece.split));
                }
                heap[state.heap] = {m.bestScore[rest] + piece.points, state.sources, false};
                ++state.sources;
                ++state.heap;
            };
            if (index % 2 == kWordFirst) {
                // Of the words of one length only the best is a source at
                // first; the next joins when it is taken (`expand` below).
                std::span<const PieceChoice> at = choicesAt(i);
                for (std::size_t c = 0; c < at.size(); c += at[c].run) {
                    const PieceChoice& choice = at[c];
                    if (wordsOf(choice) > w) continue;
                    std::size_t rest = listIndex(i + choice.length, w - wordsOf(choice), kAny);
                    if (m.count[rest] > 0)
                        add(rest, choice, static_cast<std::int32_t>(m.choiceStart[i] + c));
                }
            } else {
                // Any spelling: one that starts with a word, from the
                // word-first list as it is, or a run of kept digits.
                if (m.count[index + kWordFirst - kAny] > 0)
                    add(index + kWordFirst - kAny, PieceChoice{}, -1);
                for (std::size_t j = i + 1; j <= n; ++j) {
                    std::int64_t rest = runRest(j, w);
                    if (rest < 0) continue;
                    add(static_cast<std::size_t>(rest),
                        {-1, -1, static_cast<std::uint8_t>(j - i), 0, 1, false, runPoints(i, j),
                         digits.data() + i},
                        -1);
                }
            }
            std::make_heap(heap, heap + state.heap, worse);
        }
        Candidate* out = listAt(index);
        // The best entry is worked on where it stands, at the root, and sunk
        // to its place only once it is no longer the best.
        auto sink = [&](std::size_t size) {
            HeapEntry entry = heap[0];
            std::size_t hole = 0;
            for (;;) {
                std::size_t child = 2 * hole + 1;
                if (child >= size) break;
                if (child + 1 < size && worse(heap[child], heap[child + 1])) ++child;
                if (!worse(entry, heap[child])) break;
                heap[hole] = heap[child];
                hole = child;
            }
            heap[hole] = entry;
        };
        while (state.size <= k && state.heap > 0) {
            HeapEntry& top = heap[0];
            Source& s = sources[top.source];
            if (!top.exact) {
                // Asked only for a place not yet written: most are.
                if (s.index >= m.lists[s.restList].size && !self(self, s.restList, s.index)) {
                    heap[0] = heap[--state.heap];
                    sink(state.heap);
                    continue;
                }
                std::int32_t score = s.rest[s.index].score + s.piece.points;
                top = {score, top.source, true};
                // A head that still beats every other bound is taken at once;
                // one that ties goes back to be ordered by its letters.
                bool first = (state.heap < 2 || heap[1].score < score) &&
                             (state.heap < 3 || heap[2].score < score);
                if (!first) {
                    sink(state.heap);
                    continue;
                }
            }
            // The next word of the same length, once this one's best head
            // is out: its heads come after that one.
            bool expand = s.index == 0 && s.piece.run > 1;
            if (headStands(s, s.rest[s.index], i)) out[state.size++] = Head(s, i);
            // The source's next head scores at most what this one did, and
            // stays at the root with that bound: its later list is asked for
            // it only when it is next.
            ++s.index;
            top.exact = false;
            sink(state.heap);
            if (expand) {
                Source& next = sources[state.sources];
                next = s;
                next.index = 0;
                next.choice = s.choice + 1;
                next.piece = m.choices[static_cast<std::size_t>(next.choice)];
                heap[state.heap] = {m.bestScore[next.restList] + next.piece.points, state.sources,
                                    false};
                ++state.sources;
                ++state.heap;
                std::push_heap(heap, heap + state.heap, worse);
            }
        }
        return k < state.size;
    };

    // The lists of each number of words at the first position, merged by
    // score, then letters, then the fewer words.
    std::size_t taken[kMaxNumberDigits + 1] = {};
    auto before = [&](const Candidate& a, const Candidate& b) {
        if (a.score != b.score) return a.score > b.score;
        for (std::size_t p = 0; p < n; ++p) {
            if (a.letters[p] != b.letters[p])
                return static_cast<unsigned char>(a.letters[p]) <
                       static_cast<unsigned char>(b.letters[p]);
        }
        return false;
    };
    result.spellings.reserve(std::min<std::size_t>(top, 64));
    while (result.spellings.size() < top) {
        std::size_t pick = 0;
        for (std::size_t w = 1; w <= maxWords; ++w) {
            if (!fill(fill, listIndex(0, w, kAny), taken[w])) continue;
            if (pick == 0 || before(listAt(listIndex(0, w, kAny))[taken[w]],
                                    listAt(listIndex(0, pick, kAny))[taken[pick]]))
                pick = w;
        }
        if (pick == 0) break;
        const Candidate& chosen = listAt(listIndex(0, pick, kAny))[taken[pick]++];

        // Made where it stays.
        Spelling& spelling = result.spellings.emplace_back();
        std::array<Piece, kMaxNumberDigits> pieceSpace;
        std::size_t pieceCount = 0;
        ScoredPieces& scored = spelling.pieces;
        spelling.keptDigits = kept;
        std::size_t i = 0, w = pick;
        const Candidate* c = &chosen;
        auto placeWord = [&](std::uint32_t id, std::size_t at, std::size_t length) {
            const WordData::Word& word = words.word(id);
            pieceSpace[pieceCount++] = {at, length, static_cast<std::int32_t>(id)};
            spelling.spelled += length;
            spelling.crossings += static_cast<std::size_t>(crossingsOf(at, length));
            ScoredPiece& piece = scored.Add(words.letters(id));
            piece.word = true;
            piece.cost = word.cost;
            piece.name = word.name;
            piece.commonness = word.commonness;
            piece.added = !word.listed;
            piece.crossings = static_cast<std::uint8_t>(crossingsOf(at, length));
            return &piece;
        };
        while (i < n) {
            std::size_t nextIndex;
            if (c->word >= 0) {
                std::size_t first = c->second >= 0 ? c->split : c->length;
                ScoredPiece* placed = placeWord(static_cast<std::uint32_t>(c->word), i, first);
                if (c->second >= 0) {
                    placed->phraseWithNext = true;
                    placeWord(static_cast<std::uint32_t>(c->second), i + first, c->length - first);
                }
                w -= c->second >= 0 ? 2 : 1;
                nextIndex = listIndex(i + c->length, w, kAny);
            } else {
                std::size_t j = i + c->length;
                scored.Add(digits.substr(i, c->length)).place = runPlace(i, j);
                nextIndex = listIndex(j, w, kWordFirst);
            }
            i += c->length;
            c = listAt(nextIndex) + c->next;
        }
        // The candidate's score counts a boundary before every word, the
        // first too.
        spelling.score = chosen.score + model.boundary;
        spelling.total = static_cast<double>(spelling.score) / 100;
        spelling.text = WriteText(input, kept, writing,
                                  std::span<const Piece>(pieceSpace.data(), pieceCount), words);
    }
    // Every spelling held an offensive word across its words' ends.
    if (result.spellings.empty()) result.noSpelling = NoSpelling::kNoWordFits;
    return result;
}

}  // namespace phonewords
