/*
 * Tests the parser that works from a table of options and commands, using a made-up table for a
 * program called "t". Describe runs ParseArguments and turns its result, a request or an exit,
 * into one line of text, so that many argument lists can be compared in one array. The other tests
 * look options up in a parsed request and compare the usage and help text made from the same
 * table. Changing the table therefore changes expectations in all three.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CommandTable.h"

namespace {

using cli::Command;
using cli::CommandTable;
using cli::Option;
using cli::OptionAction;

// A table with what the real one does not have yet: a long global option
// with a value, a command option with a value, commands taking several
// entries, none, or an optional list.
constexpr Option kGlobals[] = {
    {.letter = 'C', .value = "DIR", .needs = "a directory", .help = "Work in DIR"},
    {.name = "home", .value = "DIR", .needs = "a directory", .help = "Dictionaries in DIR"},
    {.letter = 'h', .name = "help", .help = "Print this help", .action = OptionAction::kHelp},
    {.name = "version", .help = "Print the version", .action = OptionAction::kVersion},
};
// Shared by spell and read. Each option array holds its own copy, yet the help text must list the
// option once.
constexpr Option kAll = {.letter = 'a', .name = "all", .help = "Every spelling"};
// The needs text completes the error for a missing value, as in "option '--max' needs a count".
constexpr Option kSpellOptions[] = {
    kAll,
    {.letter = 'm', .name = "max", .value = "N", .needs = "a count", .help = "At most N"},
};
constexpr Option kReadOptions[] = {kAll};
// The four commands cover the entry counts: one or more, any number including none, exactly none
// and exactly two. Spell leaves out fewest, which then stands at one. Read leaves out longest and
// so accepts an 11-character entry that spell refuses.
constexpr Command kCommands[] = {
    {.name = "spell",
     .entry = "NUMBER",
     .most = cli::kAnyNumber,
     .longest = 10,
     .options = kSpellOptions,
     .help = "Spell numbers"},
    {.name = "read",
     .entry = "FILE",
     .fewest = 0,
     .most = cli::kAnyNumber,
     .options = kReadOptions,
     .help = "Read files, - for standard input"},
    {.name = "list", .fewest = 0, .most = 0, .help = "List them"},
    {.name = "pair", .entry = "WORD", .fewest = 2, .most = 2, .help = "Two words"},
};
constexpr CommandTable kTable = {.program = "t",
                                 .about = "About.\n\n",
                                 .version = "2.5",
                                 .globals = kGlobals,
                                 .commands = kCommands};

// One line for what parsing ended in: the command, its entries and the
// options given, or the exit with the first line of its text.
std::string Describe(std::vector<std::string> args) {
    // The program's name takes the place of argv[0]. It has to be inserted before any pointer is
    // taken, because inserting moves the strings and would leave earlier pointers invalid.
    args.insert(args.begin(), "t");
    std::vector<const char*> argv;
    // The loop variable is a reference, so the pointers lead into args, which lives until the
    // function returns.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    cli::ParseResult result =
        cli::ParseArguments(kTable, static_cast<int>(argv.size()), argv.data());
    // An exit carries its text for standard output or for standard error. The line names the one
    // that is filled and keeps the text up to its first newline.
    if (const cli::Exit* exit = std::get_if<cli::Exit>(&result)) {
        const std::string& text = exit->out.empty() ? exit->err : exit->out;
        std::string line = "exit " + std::to_string(exit->status) + " " +
                           (exit->out.empty() ? "err" : "out") + ": " +
                           text.substr(0, text.find('\n'));
        // Looks at standard error alone, so help, which contains the usage lines too, is not
        // marked.
        if (exit->err.find("\nusage: t ") != std::string::npos) line += " +usage";
        return line;
    }
    const cli::Request& request = std::get<cli::Request>(result);
    std::string line(request.command->name);
    for (const std::string& entry : request.entries) line += " [" + entry + "]";
    // Options appear in the order given, with global ones first because they stand before the
    // command.
    for (const auto& [option, value] : request.options) {
        // The long name is preferred whichever spelling was typed: "-m5" is shown as --max=5,
        // while -C has no long name and stays -C.
        line += option->name.empty() ? std::string(" -") + option->letter
                                     : " --" + std::string(option->name);
        // Whether a value is shown depends on the option taking one, not on the value being
        // filled, so "--max=" stays visible as an empty value.
        if (!option->value.empty()) line += "=" + value;
    }
    return line;
}

TEST(CommandTable, ReadsEntriesAndOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string parsed;
    };
    // A value is taken as it stands: "-m --all" gives max the value "--all", and "-ma" gives it
    // "a". In "-am 9" the flag comes first and max takes the next argument. "--max=" has an empty
    // value, so the 3 after it is an entry. After the command's "--" everything is an entry, a
    // second "--" included.
    const Case cases[] = {
        {{"--home", "h1", "spell", "--max", "3", "22", "-", "33"},
         "spell [22] [-] [33] --home=h1 --max=3"},
        {{"--home=h2", "-Cd", "spell", "-m5", "-a", "2"}, "spell [2] --home=h2 -C=d --max=5 --all"},
        {{"-C", "a", "--", "spell", "2", "--max=", "3"}, "spell [2] [3] -C=a --max="},
        {{"spell", "--ma", "7", "--al", "2"}, "spell [2] --max=7 --all"},
        {{"spell", "-am", "9", "2"}, "spell [2] --all --max=9"},
        {{"spell", "-ma", "2"}, "spell [2] --max=a"},
        {{"spell", "-m", "--all", "2"}, "spell [2] --max=--all"},
        {{"spell", "2", "--", "--max", "-a", "--"}, "spell [2] [--max] [-a] [--]"},
        {{"read"}, "read"},
        {{"read", "-", "--all", "-"}, "read [-] [-] --all"},
        {{"list"}, "list"},
        {{"--ho", "x", "pair", "a", "b"}, "pair [a] [b] --home=x"},
        // Help and version end parsing where they stand.
        {{"--he", "--bogus"}, "exit 0 out: About."},
        {{"spell", "-ah"}, "exit 0 out: About."},
        {{"read", "--help=1"}, "exit 2 err: t: option '--help' takes no value +usage"},
        {{"--version", "spell"}, "exit 0 out: t 2.5"},
        {{"--vers"}, "exit 0 out: t 2.5"},
        // "--h" could be --help or --home.
        {{"--h", "list"}, "exit 2 err: t: unknown option '--h' +usage"},
        {{"spell", "--version"}, "exit 2 err: t: unknown option '--version' +usage"},
        {{"spell", "--all=1", "2"}, "exit 2 err: t: option '--all' takes no value +usage"},
        {{"spell", "2", "--max"}, "exit 2 err: t: option '--max' needs a count +usage"},
        {{"spell", "2", "-am"}, "exit 2 err: t: option '-m' needs a count +usage"},
        {{"--home"}, "exit 2 err: t: option '--home' needs a directory +usage"},
        {{"-C", "x", "-x", "list"}, "exit 2 err: t: unknown option '-x' +usage"},
        {{"list", "-C", "x"}, "exit 2 err: t: unknown option '-C' +usage"},
        {{"-C", "x"}, "exit 2 err: t: a command is required: spell, read, list or pair +usage"},
        {{"spel", "2"}, "exit 2 err: t: unknown command 'spel' +usage"},
        {{"spell"}, "exit 2 err: t: spell: NUMBER is required +usage"},
        {{"list", "x"}, "exit 2 err: t: list: takes no entry; 'x' is one too many +usage"},
        {{"pair", "a"}, "exit 2 err: t: pair: at least 2 entries are required +usage"},
        {{"pair", "a", "b", "c"},
         "exit 2 err: t: pair: at most 2 entries; 'c' is one too many +usage"},
        {{"spell", "2", "12345678901"},
         "exit 2 err: t: the entry is 11 characters long; at most 10 fit"},
        {{"read", "12345678901"}, "read [12345678901]"},
    };
    // The label shows the arguments in quotes, since the parsed line alone would not tell which
    // case failed.
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& arg : c.args) label += " '" + arg + "'";
        EXPECT_EQ(Describe(c.args), c.parsed) << label;
    }
}

TEST(CommandTable, FindsOptionsByEitherSpelling) {
    // Nine arguments, matching the count passed below. -C is given twice, once with its value
    // apart and once joined, to show which one Value returns.
    const char* argv[] = {"t", "-C", "one", "--home", "h", "-Ctwo", "spell", "--all", "2"};
    cli::ParseResult result = cli::ParseArguments(kTable, 9, argv);
    // Throws if parsing ended in an exit, which fails the test.
    const cli::Request& request = std::get<cli::Request>(result);
    // Only --all was typed, but the short spelling must find it as well.
    EXPECT_TRUE(request.Has("-a"));
    EXPECT_TRUE(request.Has("--all"));
    EXPECT_FALSE(request.Has("--max"));
    EXPECT_FALSE(request.Has("-m"));
    EXPECT_FALSE(request.Has("--al"));  // only whole names
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(request.Value("-C"), nullptr);
    EXPECT_EQ(*request.Value("-C"), "two");  // the last one given
    ASSERT_NE(request.Value("--home"), nullptr);
    EXPECT_EQ(*request.Value("--home"), "h");
}

TEST(CommandTable, UsageAndHelpComeFromTheTable) {
    // The usage lines follow from the table. Global options with a value form the bracket before
    // each command, while help and version share the last line. "[--]" is shown where a command
    // takes entries, so list has none. An entry that may be left out is bracketed, as in
    // [FILE...].
    const std::string usage =
        "usage: t [-C DIR | --home DIR] spell [--all] [--max N] [--] NUMBER...\n"
        "       t [-C DIR | --home DIR] read [--all] [--] [FILE...]\n"
        "       t [-C DIR | --home DIR] list\n"
        "       t [-C DIR | --home DIR] pair [--] WORD...\n"
        "       t --help | --version\n";
    EXPECT_EQ(cli::UsageText(kTable), usage);
    // The help column starts two spaces after the longest left-hand text, "spell NUMBER..." with
    // 15 characters, and both lists use that width. Options run from the globals that take a
    // value, through those of the commands, to help and version.
    EXPECT_EQ(cli::HelpText(kTable), "About.\n\n" + usage +
                                         "\n"
                                         "Commands:\n"
                                         "  spell NUMBER...  Spell numbers\n"
                                         "  read [FILE...]   Read files, - for standard input\n"
                                         "  list             List them\n"
                                         "  pair WORD...     Two words\n"
                                         "\n"
                                         "Options:\n"
                                         "  -C DIR           Work in DIR\n"
                                         "  --home DIR       Dictionaries in DIR\n"
                                         "  -a, --all        Every spelling\n"
                                         "  -m, --max N      At most N\n"
                                         "  -h, --help       Print this help\n"
                                         "  --version        Print the version\n");
}

}  // namespace
