/*
 * Writes and reads a text file of front-coded words and phrases that is checked by counts and a
 * hash. The writer gathers the text in memory and refuses an entry that would break the order. The
 * reader steps through header, words, phrases and end line, rebuilding each word from the one
 * before it and hashing as it goes. Entries reach the callbacks before the end line is checked, so
 * what they gather counts only once the returned status is ok.
 */
#include "phonewords/CommonnessFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>

#include "dictionary/LineReader.h"
#include "platform/CrtFile.h"

using util::Status;
using util::StatusCode;

using platform::CrtFile;

using dictionary::LineReader;

namespace phonewords {

namespace {

// Also keeps the shared count to one digit: a word sharing all ten letters with the one before it
// would be a duplicate, which the order rules out.
constexpr std::size_t kMaxLetters = 10;

std::string Hex16(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The whole text must be digits: "12x" stops early and fails, and so do a sign, an empty text and
// a number too large for size_t.
bool ParseCount(std::string_view text, std::size_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

bool AllLettersAToZ(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

int CommonnessOfLevel(int scowlLevel) {
    // The position is the result: 95 is at 0, 35 at 7 and 10 at 9.
    static constexpr std::array<int, 10> kLevels = {95, 80, 70, 60, 55, 50, 40, 35, 20, 10};
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        if (kLevels[i] == scowlLevel) return static_cast<int>(i);
    }
    return -1;
}

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (char c : bytes) {
        // The cast keeps a byte above 127 from being sign-extended into the upper bits of the
        // hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

void CommonnessWriter::Line(std::string_view line) {
    text_.append(line);
    text_ += '\n';
}

// Every check comes before the first change, so a refused word leaves the writer as it was.
bool CommonnessWriter::Add(std::string_view word, WordKind kind, int cost) {
    if (phrases_ > 0 || word.empty() || word.size() > kMaxLetters || !AllLettersAToZ(word))
        return false;
    if (cost < 0 || cost > kMaxWordCost) return false;
    if (kind != WordKind::kDictionary && kind != WordKind::kName) return false;
    if (!previous_.empty() && !(std::string_view(previous_) < word)) return false;
    std::size_t shared = 0;
    while (shared < previous_.size() && shared < word.size() && previous_[shared] == word[shared])
        ++shared;
    // Five characters and the terminator; the range check on the cost keeps it to three digits. A
    // dictionary word "cart" of cost 45 after "car" shares 3 letters and becomes "3d045t".
    char head[6];
    std::snprintf(head, sizeof head, "%c%c%03d", static_cast<char>('0' + shared),
                  static_cast<char>(kind), cost);
    Line(std::string(head) + std::string(word.substr(shared)));
    previous_.assign(word);
    ++words_;
    return true;
}

bool CommonnessWriter::AddPhrase(std::string_view first, std::string_view second) {
    if (first.empty() || second.empty() || !AllLettersAToZ(first) || !AllLettersAToZ(second))
        return false;
    std::string pair = std::string(first) + " " + std::string(second);
    // Pairs are compared with their space, which sorts before the letters: "car pet" comes before
    // "cart a". A repeated pair is refused too.
    if (phrases_ > 0 && !(previousPhrase_ < pair)) return false;
    if (phrases_ == 0) Line("phrases");
    Line(pair);
    previousPhrase_ = std::move(pair);
    ++phrases_;
    return true;
}

std::string CommonnessWriter::Finish() const {
    // Works on a copy, so the writer itself is unchanged. The hash covers the "phrases" line even
    // when no phrase follows it.
    std::string text = text_;
    if (phrases_ == 0) text += "phrases\n";
    return text + "end: " + std::to_string(words_) + " " + std::to_string(phrases_) + " " +
           Hex16(Fnv1a(text)) + "\n";
}

Status ReadCommonnessFile(const std::string& path, const CommonnessCallbacks& callbacks) {
    std::unique_ptr<CrtFile> file = CrtFile::Open(path, "rb");
    if (!file) return Status::FileError(StatusCode::kOpenForReading, path);
    LineReader reader(*file);
    std::size_t lineNumber = 0;
    auto damaged = [&](std::string_view what) {
        return Status::Failure(StatusCode::kRead, "'" + path +
                                                      "' is damaged: " + std::string(what) +
                                                      " at line " + std::to_string(lineNumber));
    };
    std::uint64_t hash = Fnv1a("");
    std::string word;
    std::string previousPhrase;
    std::size_t words = 0, phrases = 0;
    enum class Part { kHeader, kWords, kPhrases, kEnd } part = Part::kHeader;
    for (;;) {
        LineReader::Line line;
        LineReader::Result result = reader.Read(line, false);
        if (result == LineReader::Result::kError) return Status::FileError(StatusCode::kRead, path);
        if (result == LineReader::Result::kEnd) break;
        ++lineNumber;
        if (!line.held) return damaged("an overlong line");
        std::string_view text = line.word;
        if (part == Part::kEnd) return damaged("a line after the end line");
        if (part == Part::kHeader) {
            if (text != kCommonnessHeader)
                return Status::Failure(StatusCode::kRead,
                                       "'" + path + "' is not a word commonness file");
            part = Part::kWords;
        } else if (text.substr(0, 5) == "end: ") {
            // Neither section can hold such a line: a word line starts with a digit and a phrase
            // has no colon. In "end: 2 1 <sum>" the spaces found are at 6 and 8, around the phrase
            // count.
            std::size_t space1 = text.find(' ', 5);
            std::size_t space2 =
                space1 == std::string_view::npos ? space1 : text.find(' ', space1 + 1);
            std::size_t countedWords = 0, countedPhrases = 0;
            if (space2 == std::string_view::npos ||
                !ParseCount(text.substr(5, space1 - 5), countedWords) ||
                !ParseCount(text.substr(space1 + 1, space2 - space1 - 1), countedPhrases))
                return damaged("a malformed end line");
            if (countedWords != words || countedPhrases != phrases)
                return damaged("a count that does not match the lines before it");
            // `hash` covers the lines before this one only, as the end line skips the hashing at
            // the foot of the loop.
            if (text.substr(space2 + 1) != Hex16(hash))
                return damaged("a checksum that does not match the lines before it");
            part = Part::kEnd;
            continue;
        } else if (part == Part::kWords && text == "phrases") {
            part = Part::kPhrases;
        } else if (part == Part::kWords) {
            // Five characters of head and at least one letter, so rest[0] exists below. A word
            // adding no letter would repeat the previous word or be a prefix of it, and so be out
            // of order.
            if (text.size() < 6 || text[0] < '0' || text[0] > '9')
                return damaged("a malformed word");
            std::size_t shared = static_cast<std::size_t>(text[0] - '0');
            WordKind kind = static_cast<WordKind>(text[1]);
            // Three digits: no sign.
            std::string_view costDigits = text.substr(2, 3);
            std::string_view rest = text.substr(5);
            // `word` still holds the previous word, empty at the start, so the first word must
            // have a shared count of 0.
            if ((kind != WordKind::kDictionary && kind != WordKind::kName) ||
                costDigits.find_first_not_of("0123456789") != std::string_view::npos ||
                shared > word.size() || shared + rest.size() > kMaxLetters || !AllLettersAToZ(rest))
                return damaged("a malformed word");
            const int cost =
                (costDigits[0] - '0') * 100 + (costDigits[1] - '0') * 10 + (costDigits[2] - '0');
            // In byte order: the first letter after the shared ones comes
            // after the previous word's, or that word ends there.
            if (words > 0 && shared < word.size() && rest[0] <= word[shared])
                return damaged("a word out of order");
            // From "car", the line "3d045t" keeps three letters and adds "t". An equal letter was
            // refused above as well, so the shared count must be the full one: after "cat",
            // "1d300ats" fails although "cats" sorts later.
            word.resize(shared);
            word.append(rest);
            ++words;
            // The view is into a buffer that the next word overwrites, so a callback that keeps
            // the word must copy it.
            if (callbacks.word) callbacks.word(word, kind, cost);
        } else {
            std::size_t space = text.find(' ');
            if (space == std::string_view::npos || space == 0 || space + 1 == text.size() ||
                !AllLettersAToZ(text.substr(0, space)) || !AllLettersAToZ(text.substr(space + 1)))
                return damaged("a malformed phrase");
            if (phrases > 0 && !(previousPhrase < text)) return damaged("a phrase out of order");
            previousPhrase.assign(text);
            ++phrases;
            if (callbacks.phrase) callbacks.phrase(text.substr(0, space), text.substr(space + 1));
        }
        // The header, words and phrases all come through here. The newline is hashed separately
        // because `text` comes without it, while the writer's hash includes it.
        hash = Fnv1a(text, hash);
        hash = Fnv1a("\n", hash);
    }
    // An empty file ends up here, not in the cut-short case.
    if (part == Part::kHeader)
        return Status::Failure(StatusCode::kRead, "'" + path + "' is not a word commonness file");
    if (part != Part::kEnd) return damaged("no end line (the file is cut short)");
    return Status::Ok();
}

}  // namespace phonewords
