// The JSON writer on results holding any bytes: every line it writes is one
// JSON object, with no line end inside, that gives back the result's text
// (where it was UTF-8) and numbers.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fuzz/FuzzWorkDir.h"
#include "phonewords/PhonewordJson.h"

using fuzzing::Check;

namespace {

// Takes the bytes up to the next zero byte from `rest`.
std::string Next(std::string_view& rest) {
    // Without a zero byte `end` is npos, so the whole remainder is taken and `rest` becomes empty.
    // From "ab\0c" it gives "ab" and leaves "c". A non-empty `rest` loses at least one byte, even
    // when the piece is empty.
    const std::size_t end = rest.find('\0');
    std::string piece(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return piece;
}

bool IsUtf8(const std::string& text) {
    // With its default error handler dump() throws on invalid UTF-8, which makes the library
    // itself the judge.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

nlohmann::json ParseLine(const std::string& line) {
    Check(line.find('\n') == std::string::npos, "one line");
    // With exceptions off, bad JSON gives a discarded value, which is not an object, so the next
    // check reports it.
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    Check(parsed.is_object(), "one JSON object");
    return parsed;
}

void CheckText(const nlohmann::json& object, const char* key, const std::string& text) {
    Check(object.contains(key) && object[key].is_string(), "the text is written");
    // Other text need only come out as a string; what stands in for its bad bytes is not compared.
    if (IsUtf8(text)) Check(object[key] == text, "UTF-8 text is given back as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // The lowest bit of the first byte chooses a failed result; that byte is then dropped and
    // joins no text.
    const bool failed = !rest.empty() && (rest[0] & 1) != 0;
    if (!rest.empty()) rest.remove_prefix(1);

    phonewords::SpellResult spell;
    spell.input = Next(rest);
    // The fixed prefix keeps the error non-empty even when the piece taken is empty.
    if (failed) spell.error = "refused: " + Next(rest);  // a failure has a message
    spell.digits = Next(rest);
    spell.kept = Next(rest);
    spell.note = Next(rest);
    spell.keptDigits = spell.kept.size();
    // Scores are zero or negative: a text of 5 bytes scores -5, which tries the sign in the
    // output.
    spell.total = size * 977;
    // Next shortens `rest` in each round, so the loop ends even on a run of zero bytes.
    while (!rest.empty() && spell.spellings.size() < 8) {
        phonewords::Spelling spelling;
        spelling.text = Next(rest);
        spelling.score = -static_cast<std::int64_t>(spelling.text.size());
        // A word of any bytes, as long as a number allows.
        std::string word = Next(rest).substr(0, phonewords::kMaxNumberDigits);
        spelling.keptDigits = word.size();
        // The piece is filled in through this reference before the spelling is copied into the
        // result.
        phonewords::ScoredPiece& piece = spelling.pieces.Add(word);
        piece.word = true;
        // Stays within 0 to 9: a text of 23 bytes gives 3.
        piece.commonness = static_cast<std::uint8_t>(spelling.text.size() % 10);
        spell.spellings.push_back(spelling);
    }
    const nlohmann::json spelled = ParseLine(phonewords::SpellResultJson(spell));
    CheckText(spelled, "input", spell.input);
    if (failed) {
        CheckText(spelled, "error", spell.error);
    } else {
        CheckText(spelled, "digits", spell.digits);
        Check(spelled["total"] == spell.total, "the total is given back");
        Check(spelled["results"].size() == spell.spellings.size(), "every spelling is written");
        for (std::size_t i = 0; i < spell.spellings.size(); ++i) {
            CheckText(spelled["results"][i], "text", spell.spellings[i].text);
            const auto words = spell.spellings[i].Words();
            Check(spelled["results"][i]["words"].size() == words.size(), "every word is written");
            CheckText(spelled["results"][i]["words"][0], "word", words[0].word);
            // A spelling written by itself must also be a one-line object; its fields are not
            // compared here.
            ParseLine(phonewords::SpellingJson(spell.spellings[i]));
        }
    }

    phonewords::ReadResult read;
    // Reuses the texts taken above, since the loop may have left no input. After a failure only
    // `input` is compared.
    read.input = spell.input;
    if (failed) read.error = spell.error;
    read.text = spell.kept;
    read.digits = spell.digits;
    read.notDialled = spell.note;
    const nlohmann::json readBack = ParseLine(phonewords::ReadResultJson(read));
    CheckText(readBack, "input", read.input);
    if (!failed) CheckText(readBack, "text", read.text);
    return 0;
}
