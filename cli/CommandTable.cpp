/*
 * Matches an argument list to a table of options and commands, and writes the usage and help texts
 * from the same table, so the two agree. ParseArguments runs a Parser once and gets either a
 * Request or an Exit holding the texts and status to end with. Inside the parser a false result
 * means that exit_ is filled and parsing is over; Run then hands it out. A Request points into the
 * table, which must outlive it, and its values are looked up by spelling.
 */
#include "cli/CommandTable.h"

#include <algorithm>

#include "cli/LocaleText.h"

namespace cli {

namespace {

// Compares whole spellings, "--raw" or "-C". Shortened names need no care here, since the parser
// has already resolved them to their Option.
bool IsSpelledAs(const Option& option, std::string_view spelling) {
    if (spelling.size() > 2 && spelling.substr(0, 2) == "--") {
        return !option.name.empty() && option.name == spelling.substr(2);
    }
    // A letter of 0 marks an option without a short form.
    return spelling.size() == 2 && spelling[0] == '-' && option.letter != 0 &&
           option.letter == spelling[1];
}

// The form a usage line shows: the long one where there is one.
std::string UsageSpelling(const Option& option) {
    // An option needs a name or a letter, or a zero byte would land in the text. The "-" is made a
    // string first because adding a char to a literal would move the pointer instead.
    std::string text =
        option.name.empty() ? std::string("-") + option.letter : "--" + std::string(option.name);
    if (!option.value.empty()) text.append(" ").append(option.value);
    return text;
}

// The form the option list shows: "-h, --help", "-C DIR".
std::string ListSpelling(const Option& option) {
    // HelpText also uses this text to tell whether two options are the same.
    std::string text;
    if (option.letter != 0) text = std::string("-") + option.letter;
    if (option.letter != 0 && !option.name.empty()) text += ", ";
    if (!option.name.empty()) text.append("--").append(option.name);
    if (!option.value.empty()) text.append(" ").append(option.value);
    return text;
}

// "NUMBER", "[NUMBER]", "NUMBER...", "[NUMBER...]", or nothing.
std::string EntrySpelling(const Command& command) {
    if (command.most == 0) return "";
    std::string text(command.entry);
    if (command.most > 1) text += "...";
    return command.fewest == 0 ? "[" + text + "]" : text;
}

// A command that takes no entry gets its bare name, with no space after it.
std::string CommandSpelling(const Command& command) {
    std::string entry = EntrySpelling(command);
    return entry.empty() ? std::string(command.name) : std::string(command.name) + " " + entry;
}

// Good for one Run, which moves the request or the exit out of the object.
class Parser {
  public:
    // Skips the program's name. With an argc of 0 both ends are argv + 1, an empty range. The
    // views borrow the caller's strings.
    Parser(const CommandTable& table, int argc, const char* const* argv)
        : table_(table), args_(argv + 1, argv + std::max(argc, 1)) {}

    ParseResult Run();

  private:
    // Reads the option at args_[at_], and its value if it takes one; false
    // when parsing ends there, with `exit_` set.
    bool TakeOption(std::span<const Option> own, bool withHelp);
    bool TakeLong(std::span<const Option> own, bool withHelp);
    bool TakeShort(std::span<const Option> own, bool withHelp);
    // Records `option` or, for help and version, ends parsing.
    bool Apply(const Option& option, std::string value);
    bool Fail(const std::string& message);
    // Only meaningful once Apply, Fail or Run has filled exit_.
    ParseResult Ended() { return std::move(exit_); }

    const CommandTable& table_;
    std::vector<std::string_view> args_;
    // The option readers leave this on the last argument they used, the option or its value, and
    // the loops in Run step past it.
    std::size_t at_ = 0;
    Request request_;
    Exit exit_;
};

// A lone "-" is an entry, which spell and read take for standard input. "--" passes this test, so
// Run looks for it before reading an option.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

ParseResult Parser::Run() {
    for (; at_ < args_.size() && IsOption(args_[at_]); ++at_) {
        // Ends the global options only: the command's name comes next, and its own options are
        // still read after it.
        if (args_[at_] == "--") {
            ++at_;
            break;
        }
        // Help is not asked for separately, as the globals already hold it. Considered twice, it
        // would count as two matches and "--he" would be refused as ambiguous.
        if (!TakeOption(table_.globals, false)) return Ended();
    }
    if (at_ >= args_.size()) {
        std::string names;
        // Gives "decode, encode, add, spell or read" for the command line's table.
        for (std::size_t i = 0; i < table_.commands.size(); ++i) {
            if (i > 0) names += i + 1 == table_.commands.size() ? " or " : ", ";
            names += table_.commands[i].name;
        }
        Fail("a command is required: " + names);
        return Ended();
    }
    std::string_view name = args_[at_++];
    // A command's name has to match in full; only long options may be shortened.
    for (const Command& command : table_.commands) {
        if (command.name == name) request_.command = &command;
    }
    if (request_.command == nullptr) {
        Fail("unknown command '" + std::string(name) + "'");
        return Ended();
    }

    const Command& command = *request_.command;
    std::vector<std::string>& entries = request_.entries;
    // Options and entries may come in any order until "--". After it everything is an entry, a
    // second "--" included.
    for (bool optionsEnded = false; at_ < args_.size(); ++at_) {
        std::string_view arg = args_[at_];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(arg)) {
            if (!TakeOption(command.options, true)) return Ended();
        } else {
            entries.emplace_back(arg);
        }
    }

    // Counted only when all arguments are read, so "decode --help" prints the help instead of
    // asking for a number.
    std::string prefix = std::string(command.name) + ": ";
    if (entries.size() < command.fewest) {
        Fail(prefix + (command.fewest == 1 ? std::string(command.entry) + " is required"
                                           : "at least " + std::to_string(command.fewest) +
                                                 " entries are required"));
        return Ended();
    }
    // The entry at index `most` exists here and is the first that does not fit: "decode 228 229"
    // is told that '229' is one too many.
    if (entries.size() > command.most) {
        std::string count = command.most == 0 ? std::string("takes no entry")
                            : command.most == 1
                                ? std::string("one entry only")
                                : "at most " + std::to_string(command.most) + " entries";
        Fail(prefix + count + "; '" + entries[command.most] + "' is one too many");
        return Ended();
    }
    // A longest of 0 sets no limit. The length is the locale's character count, not the bytes.
    for (const std::string& entry : entries) {
        const std::size_t length = LocaleCharacterCount(entry);
        if (command.longest != 0 && length > command.longest) {
            // Set directly and not through Fail, which would add the whole usage text to a plain
            // matter of length.
            exit_ = {kUsage, "",
                     std::string(table_.program) + ": the entry is " + std::to_string(length) +
                         " characters long; at most " + std::to_string(command.longest) + " fit\n"};
            return Ended();
        }
    }
    // A member is not moved on return by itself; without the move the entries and options would be
    // copied.
    return std::move(request_);
}

bool Parser::TakeOption(std::span<const Option> own, bool withHelp) {
    return args_[at_].substr(0, 2) == "--" ? TakeLong(own, withHelp) : TakeShort(own, withHelp);
}

bool Parser::TakeLong(std::span<const Option> own, bool withHelp) {
    std::string_view arg = args_[at_];
    std::size_t equals = arg.find('=');
    // For "--top=5" the sign is at 5, so the name is the 3 characters from 2, "top", and the value
    // starts at 6. Without a sign the name is the rest of the argument.
    std::string_view name = arg.substr(2, equals == std::string_view::npos ? equals : equals - 2);

    // An exact name wins; otherwise a prefix of exactly one name.
    const Option* found = nullptr;
    // Counts the names that start with the given one; -1 means an exact match was found and later
    // prefixes no longer matter. With names "word" and "words", "--word" picks the first in either
    // order.
    int prefixes = 0;
    auto consider = [&](const Option& option) {
        if (option.name.empty() || option.name.substr(0, name.size()) != name) return;
        if (option.name.size() == name.size()) {
            found = &option;
            prefixes = -1;
        } else if (prefixes >= 0 && ++prefixes == 1) {
            found = &option;
        }
    };
    for (const Option& option : own) consider(option);
    // After a command only help is borrowed from the globals, so the version and folder options
    // are unknown there.
    if (withHelp) {
        for (const Option& option : table_.globals) {
            if (option.action == OptionAction::kHelp) consider(option);
        }
    }
    // With several matches `found` still holds the first, so the count has to be tested too.
    // Before a command "--h" fits both home and help and is refused; after decode it fits help
    // alone.
    if (found == nullptr || prefixes > 1) return Fail("unknown option '" + std::string(arg) + "'");

    if (equals != std::string_view::npos) {
        if (found->value.empty()) {
            return Fail("option '" + std::string(arg.substr(0, equals)) + "' takes no value");
        }
        // An empty value after the sign is kept as given; the next argument is not taken in its
        // place.
        return Apply(*found, std::string(arg.substr(equals + 1)));
    }
    if (found->value.empty()) return Apply(*found, "");
    if (at_ + 1 >= args_.size()) {
        return Fail("option '--" + std::string(found->name) + "' needs " +
                    std::string(found->needs));
    }
    // The next argument is the value whatever it looks like, so "--keep -1" passes on "-1".
    return Apply(*found, std::string(args_[++at_]));
}

// Letters may share one dash until one of them takes a value, which uses up the rest: "-Cwork"
// gives "work". An equals sign is not special here, so "-C=work" gives "=work".
bool Parser::TakeShort(std::span<const Option> own, bool withHelp) {
    std::string_view arg = args_[at_];
    for (std::size_t i = 1; i < arg.size(); ++i) {
        const Option* found = nullptr;
        for (const Option& option : own) {
            if (option.letter != 0 && option.letter == arg[i]) found = &option;
        }
        if (found == nullptr && withHelp) {
            for (const Option& option : table_.globals) {
                if (option.action == OptionAction::kHelp && option.letter == arg[i]) {
                    found = &option;
                }
            }
        }
        if (found == nullptr) return Fail(std::string("unknown option '-") + arg[i] + "'");
        if (found->value.empty()) {
            if (!Apply(*found, "")) return false;
            continue;
        }
        // A value is the rest of this argument, or the next one.
        if (i + 1 < arg.size()) return Apply(*found, std::string(arg.substr(i + 1)));
        if (at_ + 1 >= args_.size()) {
            return Fail(std::string("option '-") + found->letter + "' needs " +
                        std::string(found->needs));
        }
        return Apply(*found, std::string(args_[++at_]));
    }
    return true;
}

// Help and version end parsing at once: arguments after them are not read, and options recorded
// before them are dropped.
bool Parser::Apply(const Option& option, std::string value) {
    switch (option.action) {
        case OptionAction::kHelp:
            exit_ = {kDone, HelpText(table_), ""};
            return false;
        case OptionAction::kVersion:
            exit_ = {kDone, std::string(table_.program) + " " + std::string(table_.version) + "\n",
                     ""};
            return false;
        case OptionAction::kRecord:
            break;
    }
    // Repeated options are all kept, in the order given.
    request_.options.emplace_back(&option, std::move(value));
    return true;
}

// Returns false so that the option readers can report and stop in one statement.
bool Parser::Fail(const std::string& message) {
    exit_ = {kUsage, "", std::string(table_.program) + ": " + message + "\n" + UsageText(table_)};
    return false;
}

}  // namespace

// An option without a value is recorded with an empty string, so its pointer is still not null.
bool Request::Has(std::string_view spelling) const { return Value(spelling) != nullptr; }

const std::string* Request::Value(std::string_view spelling) const {
    const std::string* value = nullptr;
    for (const auto& [option, given] : options) {
        // No early stop, so the last one given wins: "--top 5 --top 20" yields "20". The pointer
        // leads into `options` and holds only while that is unchanged.
        if (IsSpelledAs(*option, spelling)) value = &given;
    }
    return value;
}

ParseResult ParseArguments(const CommandTable& table, int argc, const char* const* argv) {
    return Parser(table, argc, argv).Run();
}

std::string UsageText(const CommandTable& table) {
    // The kept globals each name the folder to work in, so one is given at
    // most: "[-C DIR | --home]".
    std::string globals;
    std::string exits;
    for (const Option& option : table.globals) {
        if (option.action == OptionAction::kRecord) {
            globals.append(globals.empty() ? "[" : " | ").append(UsageSpelling(option));
        } else {
            exits.append(exits.empty() ? "" : " | ").append(UsageSpelling(option));
        }
    }
    // The space belongs to this text, so a table with no kept globals leaves no gap before the
    // command.
    if (!globals.empty()) globals += "] ";
    std::string text;
    for (const Command& command : table.commands) {
        // Both strings are seven characters wide, which lines the commands up. The line for read
        // goes on as "lurovan-cli [-C DIR | --home] read [--json] [--region CC] [--]
        // [PHONEWORD...]".
        text += text.empty() ? "usage: " : "       ";
        text += std::string(table.program) + " " + globals + std::string(command.name);
        for (const Option& option : command.options) {
            text.append(" [").append(UsageSpelling(option)).append("]");
        }
        if (command.most > 0) text.append(" [--] ").append(EntrySpelling(command));
        text += "\n";
    }
    if (!exits.empty()) text += "       " + std::string(table.program) + " " + exits + "\n";
    return text;
}

std::string HelpText(const CommandTable& table) {
    // The option list: the globals that are kept, every command's options
    // once each, then help and version.
    std::vector<const Option*> listed;
    // Compares spellings, not addresses, because a shared option is copied into each command's
    // array. The first one listed supplies the description.
    auto list = [&](const Option& option) {
        for (const Option* seen : listed) {
            if (ListSpelling(*seen) == ListSpelling(option)) return;
        }
        listed.push_back(&option);
    };
    for (const Option& option : table.globals) {
        if (option.action == OptionAction::kRecord) list(option);
    }
    for (const Command& command : table.commands) {
        for (const Option& option : command.options) list(option);
    }
    for (const Option& option : table.globals) {
        if (option.action != OptionAction::kRecord) list(option);
    }

    // Descriptions start in one column, two spaces past the longest name.
    std::size_t column = 16;
    for (const Command& command : table.commands) {
        // The extra two also keep `column - name.size()` in the lambda below from wrapping round,
        // as both are unsigned. In the command line's table "read [PHONEWORD...]" is the longest
        // at 19, so descriptions start after 21 characters, past the indent.
        column = std::max(column, CommandSpelling(command).size() + 2);
    }
    for (const Option* option : listed) column = std::max(column, ListSpelling(*option).size() + 2);
    auto line = [&](const std::string& name, std::string_view help) {
        return "  " + name + std::string(column - name.size(), ' ') + std::string(help) + "\n";
    };

    std::string text = std::string(table.about) + UsageText(table) + "\nCommands:\n";
    for (const Command& command : table.commands)
        text += line(CommandSpelling(command), command.help);
    text += "\nOptions:\n";
    for (const Option* option : listed) text += line(ListSpelling(*option), option->help);
    return text;
}

}  // namespace cli
