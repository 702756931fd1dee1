/*
 * Parses the arguments against the command table built here, runs the chosen command and turns its
 * result into text on one of two streams and an exit status. RunCommandLine drives it: options and
 * entries come back as a Request, the working directory is changed, and the table row's run
 * function takes over. Rows marked windowCommand also have their entries converted to the
 * program's character set and run under a folder lock. While such a row runs, g_spellingsTo holds
 * the error stream for ReportSpellings, so it has to be set before the run and cleared after it.
 */
#include "cli/CommandLine.h"

#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/CommandTable.h"
#include "cli/DictionaryHint.h"
#include "cli/LineEndWriter.h"
#include "cli/LocaleText.h"
#include "cli/PhonewordHelperStart.h"
#include "cli/PhonewordOptions.h"
#include "commands/AddWordCommand.h"
#include "commands/DecodeCommand.h"
#include "commands/EncodeCommand.h"
#include "dictionary/DataLocator.h"
#include "dictionary/UserFolder.h"
#include "platform/FileName.h"
#include "platform/FolderLock.h"
#include "res/VersionRecord.h"
#include "util/EntryLength.h"

using util::kMaxEntryLength;
using util::Status;
using util::StatusCode;

using platform::CString;

namespace cli {

using commands::AddWordEntry;
using commands::AddWordResult;
using commands::DecodeCleanUp;
using commands::DecodeEntry;
using commands::DecodeEntryFull;
using commands::DecodeResult;
using commands::EncodeEntry;
using commands::EncodeResult;

// The commands are rows of a table (cli/CommandTable.h) read by a plain loop:
// a short decode is mostly process start, and a parser that builds no
// objects before it runs and needs no stream or locale set-up keeps it so.

namespace {

// A byte below 0x20, or 0x7F: in a dictionary a line feed would split the
// word in two, a 0x1A end the file's text.
bool IsControlCharacter(char c) {
    // Plain char may be signed: a byte such as 0xE9 would then be -23, pass the test for below
    // 0x20 and be refused as a control character. As unsigned it is 233 and goes through.
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

// Gives kFailed whatever the status code, so wrong usage is reported by the callers themselves
// with kUsage.
int Fail(std::FILE* err, const Status& status) {
    std::fprintf(err, "%s\n", status.message().c_str());
    // Only this code calls for the list of folders searched; after any other failure it would
    // mislead.
    if (status.code() == StatusCode::kMissingDictionary)
        cli::SayWhereDictionariesWereLookedFor(err);
    return kFailed;
}

// The result of Write is not looked at, so Finish is where an output error shows. Raw output gets
// an empty ending, which keeps its bytes exact; otherwise a line feed is asked for.
int Print(std::FILE* out, std::FILE* err, bool raw, const CString& text) {
    LineEndWriter writer(out, raw);
    writer.Write(text.view());
    if (!writer.Finish(raw ? "" : "\n"))
        return Fail(err, Status::Failure(StatusCode::kWrite, "Error writing standard output"));
    return kDone;
}

// Reads entries[0] without a check, as encode and add do, so the table rows of all three must
// demand an entry.
int RunDecode(const Request& request, std::FILE* out, std::FILE* err) {
    bool raw = request.Has("--raw");
    CString entry(request.entries[0]);
    if (request.Has("--full")) {
        LineEndWriter writer(out, raw);
        // Each piece goes to the writer as it comes, so the whole report is not gathered here
        // first. The callback returns true even when the output has failed, and Finish reports
        // that below.
        Status status = DecodeEntryFull(entry, [&](std::string_view piece) {
            writer.Write(piece);
            return true;
        });
        // The decode's own status comes before Finish: a failed decode is reported as that
        // failure, and no closing line feed is asked for.
        if (!status.ok()) {
            DecodeCleanUp(status);
            return Fail(err, status);
        }
        if (!writer.Finish(raw ? "" : "\n")) {
            return Fail(err, Status::Failure(StatusCode::kWrite, "Error writing standard output"));
        }
        return kDone;
    }
    DecodeResult result = DecodeEntry(entry);
    if (!result.status.ok()) {
        DecodeCleanUp(result.status);
        return Fail(err, result.status);
    }
    return Print(out, err, raw, result.text);
}

int RunEncode(const Request& request, std::FILE* out, std::FILE* err) {
    EncodeResult result = EncodeEntry(CString(cli::LowerCaseAsTyped(request.entries[0])));
    if (!result.status.ok()) return Fail(err, result.status);
    return Print(out, err, request.Has("--raw"), result.text);
}

// The word is checked after lower-casing and before AddWordEntry, so a refused word never gets as
// far as a dictionary. The first control character found is the one named, a tab as 0x09, and the
// exit status is kUsage because the entry is at fault, not the command.
int RunAdd(const Request& request, std::FILE* out, std::FILE* err) {
    const std::string word = cli::LowerCaseAsTyped(request.entries[0]);
    for (char c : word) {
        if (!IsControlCharacter(c)) continue;
        std::fprintf(err,
                     "lurovan-cli: the word holds the control character 0x%02X, which a "
                     "dictionary cannot hold\n",
                     static_cast<unsigned>(static_cast<unsigned char>(c)));
        return kUsage;
    }
    AddWordResult result = AddWordEntry(CString(word));
    if (!result.status.ok()) return Fail(err, result.status);
    return Print(out, err, request.Has("--raw"), result.text);
}

// Declared ahead because of a circle: Usage reads kTable, kTable's rows name RunPhoneword, and
// RunPhoneword calls Usage.
std::string Usage();

// spell and read run in the phoneword helper, which this process becomes
// for them; it gets their request as the table read it.
int RunPhoneword(const Request& request, std::FILE* out, std::FILE* err) {
    cli::PhonewordRequest phoneword;
    // The options reader is told whether standard input is a terminal. Its status is looked at
    // only after the usage text is filled in, since both the error message and the helper's
    // request need that text.
    const Status read = cli::ReadPhonewordOptions(request, ::isatty(STDIN_FILENO) != 0, phoneword);
    phoneword.usage = Usage();
    if (!read.ok()) {
        std::fprintf(err, "lurovan-cli: %s\n%s", read.message().c_str(), phoneword.usage.c_str());
        return kUsage;
    }
    return cli::StartPhonewordHelper(std::move(phoneword), out, err);
}

// RunCommandLine looks up "-C" and "--home" by these spellings, so a letter or name changed here
// has to change there too. These options stand before the command; of the four, only help is also
// accepted after it.
constexpr Option kGlobals[] = {
    {.letter = 'C',
     .value = "DIR",
     .needs = "a directory",
     .help = "Work in DIR instead of the current directory"},
    {.name = "home",
     .help = "Work in your own folder of dictionaries, the window's, made ready as it is"},
    {.letter = 'h',
     .name = "help",
     .help = "Print this help and exit",
     .action = OptionAction::kHelp},
    {.name = "version", .help = "Print the version and exit", .action = OptionAction::kVersion},
};

// Copied into the options of decode and of encode and add; the help still lists it once, because
// equal spellings are merged there.
constexpr Option kRaw = {.name = "raw", .help = "Print the status text's bytes exactly"};
constexpr Option kDecodeOptions[] = {
    {.name = "full", .help = "With decode, print the whole match report, not its first 500 bytes"},
    kRaw,
};
constexpr Option kWordOptions[] = {kRaw};
constexpr Option kJson = {.name = "json", .help = "With spell or read, one JSON object per entry"};
constexpr Option kRegion = {
    .name = "region",
    .value = "CC",
    .needs = "a region",
    .help = "With spell or read, the region of numbers without + (default: locale's, or US)"};
// Long names may be shortened to a prefix that fits one option. Here, with help counted in, every
// name starts with a different letter, so "--m 2" means "--max-words 2". A new name sharing a
// first letter makes such short forms ambiguous.
constexpr Option kSpellOptions[] = {
    {.name = "top",
     .value = "N",
     .needs = "a number",
     .help = "With spell, show the best N spellings (default 10)"},
    {.name = "count", .help = "With spell, print how many spellings there are instead"},
    kJson,
    kRegion,
    {.name = "keep",
     .value = "N",
     .needs = "a number",
     .help = "With spell, keep the first N digits (default: country and area code)"},
    {.name = "spell-all", .help = "With spell, spell every digit that has letters"},
    {.name = "max-words",
     .value = "N",
     .needs = "a number",
     .help = "With spell, use at most N words (default 3)"},
    {.name = "all-words", .help = "With spell, let offensive words in"},
};
constexpr Option kReadOptions[] = {kJson, kRegion};

// The longest entry is counted in characters of the locale, before any conversion. With fewest at
// 0, spell and read get past the parser with no entry at all, and ReadPhonewordOptions decides
// what that means.
constexpr Command kCommands[] = {
    {.name = "decode",
     .entry = "NUMBER",
     .longest = kMaxEntryLength,
     .options = kDecodeOptions,
     .help = "Show the dictionary words a number of up to 10 digits spells",
     .run = RunDecode,
     .windowCommand = true},
    {.name = "encode",
     .entry = "WORD",
     .longest = kMaxEntryLength,
     .options = kWordOptions,
     .help = "Show the digits that spell a word of up to 10 characters",
     .run = RunEncode,
     .windowCommand = true},
    {.name = "add",
     .entry = "WORD",
     .longest = kMaxEntryLength,
     .options = kWordOptions,
     .help = "Add a word to the dictionary of its length",
     .run = RunAdd,
     .windowCommand = true},
    {.name = "spell",
     .entry = "NUMBER",
     .fewest = 0,
     .most = cli::kAnyNumber,
     .options = kSpellOptions,
     .help = "Write phone numbers with words, best first (-: one a line from stdin)",
     .run = RunPhoneword},
    {.name = "read",
     .entry = "PHONEWORD",
     .fewest = 0,
     .most = cli::kAnyNumber,
     .options = kReadOptions,
     .help = "Turn phonewords into the numbers to dial (-: one a line from stdin)",
     .run = RunPhoneword},
};

// A parsed Request points at the commands and options in these arrays. They have static storage,
// so those pointers hold for the whole run.
constexpr CommandTable kTable = {
    .program = "lurovan-cli",
    .about = "Translates between telephone keypad numbers and the words they spell.\n\n",
    .version = res::kFileVersionString,
    .globals = kGlobals,
    .commands = kCommands,
};

std::string Usage() { return cli::UsageText(kTable); }

// Where spellings of one name are told about.
std::FILE* g_spellingsTo = nullptr;

// Names the file a command uses when the folder has the name in more than
// one letter case (old dictionaries copied in beside the shipped ones); the
// file-name layer tells of each name once.
void ReportSpellings(const std::string& chosen, const std::vector<std::string>& spellings) {
    // Without a stream, outside a window command's run, nothing is told.
    if (g_spellingsTo == nullptr) return;
    std::string list;
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        // The last name is joined with "and", those before it with commas: three names give "'A',
        // 'b' and 'B'", two give "'b' and 'B'".
        if (i > 0) list += i + 1 == spellings.size() ? " and " : ", ";
        list += "'" + spellings[i] + "'";
    }
    std::fprintf(g_spellingsTo, "lurovan-cli: %s differ only in letter case; using '%s'\n",
                 list.c_str(), chosen.c_str());
}

// Writes by length, so a zero byte would not cut the text short. A failure is left in the stream's
// error flag, which the caller reads for standard output.
void Write(std::FILE* stream, const std::string& text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    cli::ParseResult parsed = cli::ParseArguments(kTable, argc, argv);
    // Parsing ended without a command to run: help, version or wrong usage, with the text already
    // split between the two streams.
    if (const cli::Exit* exit = std::get_if<cli::Exit>(&parsed)) {
        Write(out, exit->out);
        Write(err, exit->err);
        // The help and the version are output like any other.
        if (!exit->out.empty() && (std::fflush(out) != 0 || std::ferror(out))) {
            // A version or help text that could not be written, on a full disk for instance, must
            // not exit with the parser's status of success.
            return Fail(err, Status::Failure(StatusCode::kWrite, "Error writing standard output"));
        }
        return exit->status;
    }
    Request& request = std::get<Request>(parsed);
    // The window's commands take what its fields would hand them: one byte
    // per character, in the program's character set.
    const bool windowCommand = request.command->windowCommand;
    // Done before the directory changes or the lock is taken, so an entry that cannot be converted
    // leaves nothing begun. Afterwards one byte is one character, which RunAdd's loop over the
    // word relies on.
    if (windowCommand) {
        for (std::string& entry : request.entries) {
            cli::ProgramText converted = cli::FromLocale(entry);
            if (!converted.bytes) {
                std::fprintf(err, "lurovan-cli: the entry cannot be taken: %s\n",
                             converted.problem.c_str());
                return kUsage;
            }
            entry = std::move(*converted.bytes);
        }
    }
    // Null when -C was not given. Given twice, the last one counts and the first is not entered.
    const std::string* directory = request.Value("-C");
    if (directory != nullptr && request.Has("--home")) {
        std::fputs("lurovan-cli: -C and --home name two folders; give one\n", err);
        return kUsage;
    }
    if (directory != nullptr && !directory->empty() && ::chdir(directory->c_str()) != 0) {
        std::fprintf(err, "lurovan-cli: cannot work in '%s'\n", directory->c_str());
        return kUsage;
    }
    if (request.Has("--home")) {
        // The window's folder, made ready by the rules its launcher uses.
        std::string own;
        // Each step runs only if the one before it succeeded, and one check at the end reports
        // whichever failed. A folder that cannot be entered gives kFailed here, while a bad -C
        // gives kUsage.
        Status ready = dictionary::UserFolderPath(own);
        if (ready.ok()) {
            ready = dictionary::PrepareUserFolder(
                own, dictionary::DataLocator::ForRunningProgram().DataDir());
        }
        if (ready.ok() && ::chdir(own.c_str()) != 0)
            ready = Status::IoError("cannot work in " + own);
        if (!ready.ok()) {
            std::fprintf(err, "lurovan-cli: %s\n", ready.message().c_str());
            return kFailed;
        }
    }
    // The other commands leave here, with the directory already changed but no lock taken and no
    // reporter set.
    if (!windowCommand) return request.command->run(request, out, err);
    // The reporter is a plain function with no stream argument, so the stream is left for it in
    // this variable first.
    g_spellingsTo = err;
    platform::SetSpellingReporter(ReportSpellings);
    // Taken after the directory change, since it is given no path and is meant for the folder the
    // command works in. It is a local variable, so it is held through the run until this function
    // returns. The notice is flushed at once so that it can be read during the wait, even if the
    // stream is buffered.
    platform::FolderLock lock([err] {
        std::fputs("lurovan-cli: waiting for another command in this folder to finish\n", err);
        std::fflush(err);
    });
    if (lock.failed()) {
        platform::SetSpellingReporter(nullptr);
        g_spellingsTo = nullptr;
        std::fprintf(err, "lurovan-cli: %s\n", lock.failure().c_str());
        return kFailed;
    }
    int status = request.command->run(request, out, err);
    // The reporter goes before its stream is cleared, and neither outlives this call, as `err`
    // belongs to the caller.
    platform::SetSpellingReporter(nullptr);
    g_spellingsTo = nullptr;
    return status;
}

}  // namespace cli
