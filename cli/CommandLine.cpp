#include "cli/CommandLine.h"

#include <getopt.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/LineEndWriter.h"
#include "commands/AddWordCommand.h"
#include "commands/DecodeCommand.h"
#include "commands/EncodeCommand.h"
#include "res/VersionRecord.h"
#include "util/EntryLength.h"

// Parsed with the C library's getopt_long: a short decode is mostly process
// start, and an option parser that builds no objects and needs no stream or
// locale set-up at start keeps it so.

namespace {

constexpr const char* kUsageText =
    "usage: lurovan-cli [-C DIR] decode [--full] [--raw] [--] NUMBER\n"
    "       lurovan-cli [-C DIR] encode [--raw] [--] WORD\n"
    "       lurovan-cli [-C DIR] add [--raw] [--] WORD\n"
    "       lurovan-cli --help | --version\n";
constexpr const char* kAbout =
    "Translates between telephone keypad numbers and the words they spell.\n\n";
constexpr const char* kHelpText =
    "\n"
    "Commands:\n"
    "  decode NUMBER   Show the dictionary words a number of up to 10 digits spells\n"
    "  encode WORD     Show the digits that spell a word of up to 10 characters\n"
    "  add WORD        Add a word to the dictionary of its length\n"
    "\n"
    "Options:\n"
    "  -C DIR          Work in DIR instead of the current directory\n"
    "  --full          With decode, print the whole match report, not its first 500 bytes\n"
    "  --raw           Print the status text's bytes exactly\n"
    "  -h, --help      Print this help and exit\n"
    "  --version       Print the version and exit\n";

enum ExitStatus { kDone = 0, kFailed = 1, kUsage = 2 };
enum class Command { kDecode, kEncode, kAdd };

struct Request {
    Command command = Command::kDecode;
    std::string directory;
    std::string entry;
    bool full = false;
    bool raw = false;
};

// What parsing ends in: a request to run, or an exit with text already
// printed.
struct Parsed {
    bool run = false;
    int status = kDone;
};

enum LongOption { kHelp = 'h', kVersion = 256, kFull, kRaw };

int UsageError(std::FILE* err, const std::string& message) {
    std::fprintf(err, "lurovan-cli: %s\n%s", message.c_str(), kUsageText);
    return kUsage;
}

// Names what getopt_long refused: `code` is '?' for an option it does not
// know or one given a value it does not take, ':' for one missing its value.
std::string OptionError(int code, const std::vector<char*>& args) {
    if (code == ':') return "option '-C' needs a directory";
    std::string_view given = args[static_cast<std::size_t>(::optind) - 1];
    if (given.substr(0, 2) == "--") {
        std::size_t equals = given.find('=');
        if (equals != std::string_view::npos && ::optopt != 0) {
            return "option '" + std::string(given.substr(0, equals)) + "' takes no value";
        }
        return "unknown option '" + std::string(given) + "'";
    }
    return std::string("unknown option '-") + static_cast<char>(::optopt) + "'";
}

// getopt_long keeps its place in globals; optind 0 starts it afresh, so
// that every call parses its own arguments.
int NextOption(std::vector<char*>& args, const char* shortOptions, const option* longOptions) {
    return ::getopt_long(static_cast<int>(args.size()) - 1, args.data(), shortOptions, longOptions,
                         nullptr);
}

Parsed Parse(int argc, const char* const* argv, std::FILE* out, std::FILE* err, Request& request) {
    // getopt_long reorders the array it is given, so it gets a copy.
    std::vector<std::string> storage(argv, argv + argc);
    std::vector<char*> args;
    for (std::string& arg : storage) args.push_back(arg.data());
    args.push_back(nullptr);

    auto fail = [&](const std::string& message) { return Parsed{false, UsageError(err, message)}; };
    auto help = [&] {
        std::fprintf(out, "%s%s%s", kAbout, kUsageText, kHelpText);
        return Parsed{false, kDone};
    };

    // The program's own options end at the command: a leading '+' stops there.
    static const option kTopOptions[] = {
        {"help", no_argument, nullptr, kHelp}, {"version", no_argument, nullptr, kVersion}, {}};
    const char* topShort = "+:C:h";
    ::opterr = 0;
    ::optind = 0;
    for (int c; (c = NextOption(args, topShort, kTopOptions)) != -1;) {
        switch (c) {
            case 'C':
                request.directory = ::optarg;
                break;
            case kHelp:
                return help();
            case kVersion:
                std::fprintf(out, "lurovan-cli %.*s\n",
                             static_cast<int>(res::kFileVersionString.size()),
                             res::kFileVersionString.data());
                return Parsed{false, kDone};
            default:
                return fail(OptionError(c, args));
        }
    }
    if (::optind >= argc) return fail("a command is required: decode, encode or add");

    std::string_view name = args[static_cast<std::size_t>(::optind)];
    if (name == "decode") {
        request.command = Command::kDecode;
    } else if (name == "encode") {
        request.command = Command::kEncode;
    } else if (name == "add") {
        request.command = Command::kAdd;
    } else {
        return fail("unknown command '" + std::string(name) + "'");
    }

    // The command's own options may come before or after its entry: with a
    // leading '-', getopt_long hands each entry over as code 1 in the order
    // given, also when POSIXLY_CORRECT is set; "--" ends the options.
    std::vector<char*> rest(args.begin() + ::optind, args.end());
    static const option kDecodeOptions[] = {{"help", no_argument, nullptr, kHelp},
                                            {"full", no_argument, nullptr, kFull},
                                            {"raw", no_argument, nullptr, kRaw},
                                            {}};
    static const option kWordOptions[] = {
        {"help", no_argument, nullptr, kHelp}, {"raw", no_argument, nullptr, kRaw}, {}};
    const option* commandOptions =
        request.command == Command::kDecode ? kDecodeOptions : kWordOptions;
    const char* commandShort = "-:h";
    std::vector<std::string> entries;
    ::optind = 0;
    for (int c; (c = NextOption(rest, commandShort, commandOptions)) != -1;) {
        switch (c) {
            case 1:
                entries.emplace_back(::optarg);
                break;
            case kHelp:
                return help();
            case kFull:
                request.full = true;
                break;
            case kRaw:
                request.raw = true;
                break;
            default:
                return fail(OptionError(c, rest));
        }
    }
    for (std::size_t i = static_cast<std::size_t>(::optind); i + 1 < rest.size(); ++i) {
        entries.emplace_back(rest[i]);
    }
    if (entries.empty()) {
        return fail(std::string(name) + ": " +
                    (request.command == Command::kDecode ? "NUMBER" : "WORD") + " is required");
    }
    if (entries.size() > 1) {
        return fail(std::string(name) + ": one entry only; '" + entries[1] + "' is one too many");
    }
    request.entry = std::move(entries[0]);
    return Parsed{true, kDone};
}

// The word prompts turn typed letters into lower case.
std::string LowerCaseLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

int Fail(std::FILE* err, const Status& status) {
    std::fprintf(err, "%s\n", status.message().c_str());
    return kFailed;
}

int Print(std::FILE* out, std::FILE* err, bool raw, const CString& text) {
    LineEndWriter writer(out, raw);
    writer.Write(text.view());
    if (!writer.Finish(raw ? "" : "\n"))
        return Fail(err, Status::Failure(StatusCode::kWrite, "Error writing standard output"));
    return kDone;
}

int RunDecode(const Request& request, std::FILE* out, std::FILE* err) {
    if (request.full) {
        LineEndWriter writer(out, request.raw);
        Status status = DecodeEntryFull(CString(request.entry), [&](std::string_view piece) {
            writer.Write(piece);
            return true;
        });
        if (!status.ok()) {
            DecodeCleanUp(status);
            return Fail(err, status);
        }
        if (!writer.Finish(request.raw ? "" : "\n")) {
            return Fail(err, Status::Failure(StatusCode::kWrite, "Error writing standard output"));
        }
        return kDone;
    }
    DecodeResult result = DecodeEntry(CString(request.entry));
    if (!result.status.ok()) {
        DecodeCleanUp(result.status);
        return Fail(err, result.status);
    }
    return Print(out, err, request.raw, result.text);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    Request request;
    Parsed parsed = Parse(argc, argv, out, err, request);
    if (!parsed.run) return parsed.status;

    if (request.entry.size() > kMaxEntryLength) {
        std::fprintf(err, "lurovan-cli: the entry is %zu characters long; at most %zu fit\n",
                     request.entry.size(), kMaxEntryLength);
        return kUsage;
    }
    if (!request.directory.empty() && ::chdir(request.directory.c_str()) != 0) {
        std::fprintf(err, "lurovan-cli: cannot work in '%s'\n", request.directory.c_str());
        return kUsage;
    }

    switch (request.command) {
        case Command::kDecode:
            return RunDecode(request, out, err);
        case Command::kEncode: {
            EncodeResult result = EncodeEntry(CString(LowerCaseLetters(request.entry)));
            if (!result.status.ok()) return Fail(err, result.status);
            return Print(out, err, request.raw, result.text);
        }
        case Command::kAdd:
            break;
    }
    AddWordResult result = AddWordEntry(CString(LowerCaseLetters(request.entry)));
    if (!result.status.ok()) return Fail(err, result.status);
    return Print(out, err, request.raw, result.text);
}
