#pragma once

// The terminal front end's commands as a table, and the parser that reads
// argv against it.
//
// Shape of a table:
//   CommandTable { program, about, version, globals, commands }
//   globals:  the options given before the command, for example
//               {.letter = 'C', .value = "DIR", .needs = "a directory", .help = "..."}
//             An option with kHelp or kVersion ends parsing with that text;
//             kHelp is also taken after every command.
//   commands: one row each,
//               {.name = "decode", .entry = "NUMBER", .fewest = 1, .most = 1,
//                .longest = 10, .options = kDecodeOptions, .help = "...", .run = RunDecode}
//             .fewest/.most bound how many entries it takes (kAnyNumber for no
//             upper bound; 0 and 0 for none); .longest limits each entry's
//             length (0: any length).
//   options:  a switch has no .value; an option with a .value takes it as
//             "--name VALUE", "--name=VALUE", "-X VALUE" or "-XVALUE".
// A handler finds what was given by its spelling: request.Has("--raw"),
// request.Value("-C"). Adding a command is one row and its handler; the
// usage lines and the help are made from the table.
//
// Parsing: options come first, then the command; the command's options and
// entries may be mixed in any order, and "--" makes every later argument an
// entry. Long options may be shortened to any unambiguous prefix; short
// switches may be grouped ("-hx"). "-" alone is an entry.

#include <cstddef>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cli {

enum ExitStatus { kDone = 0, kFailed = 1, kUsage = 2 };

enum class OptionAction {
    kRecord,   // kept in the request for the handler
    kHelp,     // prints the help and exits
    kVersion,  // prints the version and exits
};

struct Option {
    char letter = 0;              // the short form, -C; 0 for none
    std::string_view name = {};   // the long form without "--"; empty for none
    std::string_view value = {};  // the value's name in the help, DIR; empty for a switch
    std::string_view needs = {};  // the missing value, in "option '-C' needs a directory"
    std::string_view help = {};   // its line in the help
    OptionAction action = OptionAction::kRecord;
};

struct Request;
using Handler = int (*)(const Request& request, std::FILE* out, std::FILE* err);

inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

struct Command {
    std::string_view name = {};
    std::string_view entry = {};  // what its entries are called, NUMBER
    std::size_t fewest = 1;       // entries it needs
    std::size_t most = 1;         // entries it takes; kAnyNumber for no bound
    std::size_t longest = 0;      // characters an entry may have; 0 for any number
    std::span<const Option> options = {};
    std::string_view help = {};  // its line in the help
    Handler run = nullptr;
    // One of the window's own commands: its entry is taken as the window's
    // field would hand it over, and it runs holding the folder's lock.
    bool windowCommand = false;
};

struct CommandTable {
    std::string_view program = {};
    std::string_view about = {};  // the help's first lines
    std::string_view version = {};
    std::span<const Option> globals = {};
    std::span<const Command> commands = {};
};

// What the command line asks for: a command to run.
struct Request {
    const Command* command = nullptr;
    std::vector<std::string> entries;
    // The options given, globals first, each in the order given.
    std::vector<std::pair<const Option*, std::string>> options;

    // Whether an option was given; `spelling` is "-C" or "--full".
    bool Has(std::string_view spelling) const;
    // The value it was given last, or nullptr.
    const std::string* Value(std::string_view spelling) const;
};

// Or what it ends in without running one: the status and the text for
// standard output and standard error.
struct Exit {
    int status = kDone;
    std::string out;
    std::string err;
};

using ParseResult = std::variant<Request, Exit>;

// Reads argv[1..argc) against `table`; prints nothing.
ParseResult ParseArguments(const CommandTable& table, int argc, const char* const* argv);

// The usage lines, as printed after a usage error and in the help.
std::string UsageText(const CommandTable& table);
// The whole help: about, usage, commands and options.
std::string HelpText(const CommandTable& table);

}  // namespace cli
