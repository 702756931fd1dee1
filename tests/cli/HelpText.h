/*
 * Holds the usage and help text the tests expect from lurovan-cli. The help is compared whole, so
 * a space or line break changed in the program has to change here too. The help embeds the usage
 * string, so each command's synopsis is written once and both texts follow it. kUsage must stay
 * above kHelp, whose initializer reads it at startup.
 */
#pragma once

#include <string>

namespace cli_test {

// The usage lines lurovan-cli prints with a usage error, and its whole
// --help text.
inline const std::string kUsage =
    "usage: lurovan-cli [-C DIR | --home] decode [--full] [--raw] [--] NUMBER\n"
    "       lurovan-cli [-C DIR | --home] encode [--raw] [--] WORD\n"
    "       lurovan-cli [-C DIR | --home] add [--raw] [--] WORD\n"
    "       lurovan-cli [-C DIR | --home] spell [--top N] [--count] [--json] [--region CC] [--keep "
    "N] "
    "[--spell-all] [--max-words N] [--all-words] [--] [NUMBER...]\n"
    "       lurovan-cli [-C DIR | --home] read [--json] [--region CC] [--] [PHONEWORD...]\n"
    "       lurovan-cli --help | --version\n";
// The compiler joins adjacent literals, so the pieces ending in "ready as ", "it " and "is\n" make
// one printed line; only \n ends a line. kUsage already ends with a newline, so the "\n" added
// after it becomes the blank line before "Commands:".
inline const std::string kHelp =
    "Translates between telephone keypad numbers and the words they spell.\n"
    "\n" +
    kUsage +
    "\n"
    "Commands:\n"
    "  decode NUMBER        Show the dictionary words a number of up to 10 digits spells\n"
    "  encode WORD          Show the digits that spell a word of up to 10 characters\n"
    "  add WORD             Add a word to the dictionary of its length\n"
    "  spell [NUMBER...]    Write phone numbers with words, best first (-: one a line from stdin)\n"
    "  read [PHONEWORD...]  Turn phonewords into the numbers to dial (-: one a line from stdin)\n"
    "\n"
    "Options:\n"
    "  -C DIR               Work in DIR instead of the current directory\n"
    "  --home               Work in your own folder of dictionaries, the window's, made ready as "
    "it "
    "is\n"
    "  --full               With decode, print the whole match report, not its first 500 bytes\n"
    "  --raw                Print the status text's bytes exactly\n"
    "  --top N              With spell, show the best N spellings (default 10)\n"
    "  --count              With spell, print how many spellings there are instead\n"
    "  --json               With spell or read, one JSON object per entry\n"
    "  --region CC          With spell or read, the region of numbers without + (default: "
    "locale's, or US)\n"
    "  --keep N             With spell, keep the first N digits (default: country and area code)\n"
    "  --spell-all          With spell, spell every digit that has letters\n"
    "  --max-words N        With spell, use at most N words (default 3)\n"
    "  --all-words          With spell, let offensive words in\n"
    "  -h, --help           Print this help and exit\n"
    "  --version            Print the version and exit\n";

}  // namespace cli_test
