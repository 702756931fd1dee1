/*
 * Turns the parsed options and entries of a spell or read command into a PhonewordRequest. The
 * options are walked in the order given, the numeric ones passing a range-checked parse; then the
 * one conflicting pair is ruled out, and last the source of the entries is settled: the command
 * line, or a batch from standard input. A failure returns at once and leaves the request partly
 * filled, so it is to be used only after Ok.
 */
#include "cli/PhonewordOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

using util::Status;

namespace cli {

namespace {

// `text` as a whole number from `low` to `high`.
std::optional<std::size_t> Count(const std::string& text, std::size_t low, std::size_t high) {
    // strtoull would take both: an empty text parses as 0, which --keep allows, and a minus sign
    // wraps the value round instead of failing.
    if (text.empty() || text[0] == '-') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    // "12x" stops at the x, so *end is not the terminator; a number too large for the type sets
    // errno, which is why it was cleared before the call.
    if (*end != '\0' || errno != 0 || parsed < low || parsed > high) return std::nullopt;
    return static_cast<std::size_t>(parsed);
}

}  // namespace

Status ReadPhonewordOptions(const Request& request, bool stdinIsTerminal, PhonewordRequest& out) {
    const std::string_view command = request.command->name;
    out = PhonewordRequest();
    out.verb = command == "spell" ? PhonewordVerb::kSpell : PhonewordVerb::kRead;
    // In the order given, so that the first bad value is the one told of.
    for (const auto& [option, value] : request.options) {
        const std::string_view name = option->name;
        if (name == "top") {
            out.top = Count(value, 1, kMaxTop);
            if (!out.top) return Status::BadInput("--top takes a number from 1 to 1000");
        } else if (name == "keep") {
            out.keep = Count(value, 0, kMaxNumberDigits);
            if (!out.keep) return Status::BadInput("--keep takes a number from 0 to 15");
        } else if (name == "max-words") {
            out.maxWords = Count(value, 1, kMaxNumberDigits);
            if (!out.maxWords) return Status::BadInput("--max-words takes a number from 1 to 15");
        } else if (name == "region") {
            out.region = value;
        } else if (name == "spell-all") {
            out.spellAll = true;
        } else if (name == "all-words") {
            out.allWords = true;
        } else if (name == "count") {
            out.count = true;
        } else if (name == "json") {
            out.json = true;
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (out.spellAll && out.keep)
        return Status::BadInput("--keep and --spell-all exclude each other");

    out.entries = request.entries;
    if (out.entries.size() == 1 && out.entries[0] == "-") {
        out.batch = true;
        out.entries.clear();
    } else if (out.entries.empty()) {
        if (stdinIsTerminal) {
            return Status::BadInput(std::string(command) + ": " +
                                    std::string(request.command->entry) + " is required");
        }
        out.batch = true;
    } else {
        for (const std::string& entry : out.entries) {
            if (entry == "-")
                return Status::BadInput(std::string(command) + ": '-' reads standard input, alone");
        }
    }
    return Status::Ok();
}

}  // namespace cli
