/*
 * Turns spelling and reading results into compact JSON. Each object is built in memory with its
 * keys in insertion order, then passes through one shared dump step that settles layout and
 * encoding. A result that carries an error is written with its input and error alone, so the other
 * keys can't be counted on until that one is ruled out.
 */
#include "phonewords/PhonewordJson.h"

#include <nlohmann/json.hpp>

namespace phonewords {

namespace {

nlohmann::ordered_json SpellingObject(const Spelling& spelling) {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (const PlacedWord& word : spelling.Words()) {
        words.push_back({{"position", word.position},
                         {"length", word.length},
                         {"word", word.word},
                         {"commonness", word.commonness}});
    }
    nlohmann::ordered_json parts = nlohmann::ordered_json::object();
    // Keyed by name: if two parts shared one, the later value would replace the earlier.
    for (const ScorePart& part : spelling.Parts()) parts[part.name] = part.value;
    // The library makes an object of a braced list when every element is a pair starting with a
    // string.
    return {{"text", spelling.text}, {"total", spelling.total}, {"parts", std::move(parts)},
            {"why", spelling.Why()}, {"score", spelling.score}, {"words", std::move(words)}};
}

// Bytes that are not UTF-8 are replaced rather than thrown about: an
// entry is whatever the user typed.
std::string Dump(const nlohmann::ordered_json& value) {
    // Indent -1 keeps it on one line; false leaves non-ASCII characters unescaped.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string SpellingJson(const Spelling& spelling) { return Dump(SpellingObject(spelling)); }

std::string SpellResultJson(const SpellResult& result) {
    nlohmann::ordered_json object;
    object["input"] = result.input;
    if (!result.error.empty()) {
        object["error"] = result.error;
        return Dump(object);
    }
    object["digits"] = result.digits;
    object["kept"] = result.kept;
    object["keptDigits"] = result.keptDigits;
    if (!result.note.empty()) object["note"] = result.note;
    // May exceed the length of "results", which the search caps, and is set even when just a count
    // was asked for and that array is empty.
    object["total"] = result.total;
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (const Spelling& spelling : result.spellings) results.push_back(SpellingObject(spelling));
    object["results"] = std::move(results);
    return Dump(object);
}

std::string ReadResultJson(const ReadResult& result) {
    nlohmann::ordered_json object;
    object["input"] = result.input;
    if (!result.error.empty()) {
        object["error"] = result.error;
        return Dump(object);
    }
    object["text"] = result.text;
    object["digits"] = result.digits;
    object["notDialled"] = result.notDialled;
    return Dump(object);
}

}  // namespace phonewords
