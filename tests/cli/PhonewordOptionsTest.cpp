// spell's and read's options as the front end hands them to the phoneword
// helper: each value checked, in the order given, with the usage error's
// message; the entries, or a batch from standard input.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/CommandTable.h"
#include "cli/PhonewordOptions.h"

using util::Status;
using util::StatusKind;

namespace {

using cli::Command;
using cli::Option;

// Both commands' options share this one table. Requests hold pointers into it, which stay valid
// because the table has static storage.
constexpr Option kOptions[] = {
    {.name = "top", .value = "N"},
    {.name = "count"},
    {.name = "json"},
    {.name = "region", .value = "CC"},
    {.name = "keep", .value = "N"},
    {.name = "spell-all"},
    {.name = "max-words", .value = "N"},
    {.name = "all-words"},
    {.letter = 'C', .value = "DIR"},
    {.name = "home"},
};
// The usage errors quote the name and the entry, as in "spell: NUMBER is required", so changing
// either string here changes the messages that the cases must expect.
constexpr Command kSpell = {.name = "spell", .entry = "NUMBER", .fewest = 0};
constexpr Command kRead = {.name = "read", .entry = "PHONEWORD", .fewest = 0};

// Compares the whole spelling, dashes included: "--top" is found by name and "-C" by letter. The
// result points into kOptions, or is null for a spelling that is not in the table.
const Option* Named(const std::string& spelling) {
    for (const Option& option : kOptions) {
        if (spelling == "--" + std::string(option.name) ||
            (option.letter != 0 && spelling == std::string("-") + option.letter))
            return &option;
    }
    return nullptr;
}

// A dash stands for unset, so that a given 0 stays apart from no value: "--keep=0" shows as
// keep=0, its absence as keep=-.
std::string Optional(const std::optional<std::size_t>& value) {
    return value ? std::to_string(*value) : "-";
}

// One line for what `options` ("--top=3", "--count") and `entries` of
// `command` become: the request's fields, or the usage error.
std::string Describe(const Command& command, std::vector<std::string> options,
                     std::vector<std::string> entries, bool terminal = true) {
    cli::Request request;
    request.command = &command;
    request.entries = std::move(entries);
    for (const std::string& given : options) {
        // Only the first '=' splits. Without one, find gives npos and substr takes the whole text:
        // "--top=3" becomes "--top" and "3", while "--count" stays whole.
        const std::size_t equals = given.find('=');
        const Option* option = Named(given.substr(0, equals));
        EXPECT_NE(option, nullptr) << given;
        // EXPECT_NE only records the failure, and ASSERT_NE cannot be used in a function that
        // returns a string, so this return keeps a null option out of the request.
        if (option == nullptr) return "";
        // Options go in as given, repeats included: the cases on a repeated --top and on the first
        // of two bad values depend on that order.
        request.options.emplace_back(option,
                                     equals == std::string::npos ? "" : given.substr(equals + 1));
    }
    cli::PhonewordRequest out;
    // With no entries, `terminal` decides the outcome: true gives the error that an entry is
    // required, false gives a batch.
    const Status read = cli::ReadPhonewordOptions(request, terminal, out);
    if (!read.ok()) {
        EXPECT_EQ(read.kind(), StatusKind::kBadInput);
        return "error: " + read.message();
    }
    std::string line = out.verb == cli::PhonewordVerb::kSpell ? "spell" : "read";
    line += " top=" + Optional(out.top) + " keep=" + Optional(out.keep) +
            " max-words=" + Optional(out.maxWords) + " region=" + out.region.value_or("-");
    // Switches appear in this fixed order, whatever order they were given in, and only when set.
    // The first element names std::pair so that the type of the list can be deduced.
    for (const auto& [set, name] : {std::pair{out.spellAll, "spell-all"},
                                    {out.allWords, "all-words"},
                                    {out.count, "count"},
                                    {out.json, "json"},
                                    {out.batch, "batch"}}) {
        if (set) line += std::string(" ") + name;
    }
    for (const std::string& entry : out.entries) line += " [" + entry + "]";
    return line;
}

TEST(PhonewordOptions, ValuesAndEntries) {
    struct Case {
        const Command& command;
        std::vector<std::string> options;
        std::vector<std::string> entries;
        bool terminal;
        std::string expected;
    };
    // A repeated --top keeps its last value, an empty --region is set and not unset, and a lone
    // "-" becomes a batch and leaves no entry. -C and --home are accepted without a trace in the
    // line.
    const Case cases[] = {
        {kSpell, {}, {"228"}, true, "spell top=- keep=- max-words=- region=- [228]"},
        {kSpell,
         {"-C=/tmp", "--home", "--top=1000", "--keep=0", "--max-words=15", "--region=gb",
          "--all-words", "--count", "--json"},
         {"1", "2"},
         true,
         "spell top=1000 keep=0 max-words=15 region=gb all-words count json [1] [2]"},
        {kSpell,
         {"--top=3", "--top=1"},
         {"228"},
         true,
         "spell top=1 keep=- max-words=- region=- [228]"},
        {kSpell,
         {"--spell-all"},
         {"-"},
         true,
         "spell top=- keep=- max-words=- region=- spell-all batch"},
        {kSpell, {"--region="}, {"228"}, true, "spell top=- keep=- max-words=- region= [228]"},
        {kRead, {"--json"}, {}, false, "read top=- keep=- max-words=- region=- json batch"},
        {kRead,
         {},
         {"1-800-FLOWERS"},
         true,
         "read top=- keep=- max-words=- region=- [1-800-FLOWERS]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.command, c.options, c.entries, c.terminal), c.expected);
    }
}

TEST(PhonewordOptions, BadValuesSayWhatFits) {
    struct Case {
        const Command& command;
        std::vector<std::string> options;
        std::vector<std::string> entries;
        std::string expected;
    };
    // The numbers lie just outside each range, or are signed, empty, followed by a letter or too
    // large for 64 bits, and all get the same message as a plain value out of range. Describe's
    // default of a terminal makes the empty entry lists errors.
    const Case cases[] = {
        {kSpell, {"--top=0"}, {"228"}, "--top takes a number from 1 to 1000"},
        {kSpell, {"--top=1001"}, {"228"}, "--top takes a number from 1 to 1000"},
        {kSpell, {"--top=-1"}, {"228"}, "--top takes a number from 1 to 1000"},
        {kSpell, {"--top=3x"}, {"228"}, "--top takes a number from 1 to 1000"},
        {kSpell, {"--top="}, {"228"}, "--top takes a number from 1 to 1000"},
        {kSpell, {"--top=99999999999999999999"}, {"228"}, "--top takes a number from 1 to 1000"},
        {kSpell, {"--keep=16"}, {"228"}, "--keep takes a number from 0 to 15"},
        {kSpell, {"--max-words=0"}, {"228"}, "--max-words takes a number from 1 to 15"},
        {kSpell, {"--max-words=16"}, {"228"}, "--max-words takes a number from 1 to 15"},
        // The first bad value given is the one told of.
        {kSpell, {"--keep=99", "--top=0"}, {"228"}, "--keep takes a number from 0 to 15"},
        {kSpell, {"--keep=3", "--spell-all"}, {"228"}, "--keep and --spell-all exclude each other"},
        {kSpell, {}, {"228", "-"}, "spell: '-' reads standard input, alone"},
        {kSpell, {}, {}, "spell: NUMBER is required"},
        {kRead, {}, {}, "read: PHONEWORD is required"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.command, c.options, c.entries), "error: " + c.expected);
    }
}

}  // namespace
