#include "cli/CommandLine.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <sstream>
#include <string>

#include "cli/LineEndWriter.h"
#include "commands/AddWordCommand.h"
#include "commands/DecodeCommand.h"
#include "commands/EncodeCommand.h"
#include "res/VersionRecord.h"

namespace {

constexpr std::size_t kMaxEntryLength = 10;
constexpr const char* kUsageText =
    "usage: lurovan-cli [-C DIR] decode [--full] [--raw] [--] NUMBER\n"
    "       lurovan-cli [-C DIR] encode [--raw] [--] WORD\n"
    "       lurovan-cli [-C DIR] add [--raw] [--] WORD\n"
    "       lurovan-cli --help | --version\n";

enum ExitStatus { kDone = 0, kFailed = 1, kUsage = 2 };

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
    if (!writer.Finish(raw ? "" : "\n")) return Fail(err, Status::Failure("Error writing standard output"));
    return kDone;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    CLI::App app{"Translates between telephone keypad numbers and the words they spell.",
                 "lurovan-cli"};
    app.set_version_flag("--version", "lurovan-cli " + std::string(res::kFileVersionString));
    std::string directory;
    app.add_option("-C", directory, "Work in DIR instead of the current directory")
        ->option_text("DIR");
    app.require_subcommand(1);

    bool full = false;
    bool raw = false;
    std::string entry;
    CLI::App* decode = app.add_subcommand("decode", "Show the dictionary words a number spells");
    decode->add_flag("--full", full, "Print the whole match report, not its first 500 bytes");
    decode->add_flag("--raw", raw, "Print the status text's bytes exactly");
    decode->add_option("NUMBER", entry, "Up to 10 digits")->required();
    CLI::App* encode = app.add_subcommand("encode", "Show the digits that spell a word");
    encode->add_flag("--raw", raw, "Print the status text's bytes exactly");
    encode->add_option("WORD", entry, "Up to 10 characters")->required();
    CLI::App* add = app.add_subcommand("add", "Add a word to the dictionary of its length");
    add->add_flag("--raw", raw, "Print the status text's bytes exactly");
    add->add_option("WORD", entry, "Up to 10 characters")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream normal, error;
        int code = app.exit(e, normal, error);
        if (code == 0) {
            std::fputs(normal.str().c_str(), out);
            return kDone;
        }
        std::fprintf(err, "lurovan-cli: %s\n%s", e.what(), kUsageText);
        return kUsage;
    }

    if (entry.size() > kMaxEntryLength) {
        std::fprintf(err, "lurovan-cli: the entry is %zu characters long; at most %zu fit\n",
                     entry.size(), kMaxEntryLength);
        return kUsage;
    }
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
        std::fprintf(err, "lurovan-cli: cannot work in '%s'\n", directory.c_str());
        return kUsage;
    }

    if (decode->parsed()) {
        if (full) {
            LineEndWriter writer(out, raw);
            Status status = DecodeEntryFull(CString(entry), [&](std::string_view piece) {
                writer.Write(piece);
                return true;
            });
            if (!status.ok()) {
                DecodeCleanUp(status);
                return Fail(err, status);
            }
            if (!writer.Finish(raw ? "" : "\n")) {
                return Fail(err, Status::Failure("Error writing standard output"));
            }
            return kDone;
        }
        DecodeResult result = DecodeEntry(CString(entry));
        if (!result.status.ok()) {
            DecodeCleanUp(result.status);
            return Fail(err, result.status);
        }
        return Print(out, err, raw, result.text);
    }
    if (encode->parsed()) {
        EncodeResult result = EncodeEntry(CString(LowerCaseLetters(entry)));
        if (!result.status.ok()) return Fail(err, result.status);
        return Print(out, err, raw, result.text);
    }
    AddWordResult result = AddWordEntry(CString(LowerCaseLetters(entry)));
    if (!result.status.ok()) return Fail(err, result.status);
    return Print(out, err, raw, result.text);
}
