#include "cli/PhonewordCommands.h"

#include <getopt.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "phonewords/Phonewords.h"

const char* const kPhonewordUsage =
    "usage: lurovan-cli [-C DIR] spell [--top N] [--count] [--json] [--region CC] [--keep N] "
    "[--spell-all] [--max-words N] [--all-words] [--] [NUMBER...]\n"
    "       lurovan-cli [-C DIR] read [--json] [--region CC] [--] [PHONEWORD...]\n";

namespace {

enum ExitStatus { kDone = 0, kFailed = 1, kUsage = 2 };

enum Option { kTop = 256, kCount, kJson, kRegion, kKeep, kSpellAll, kMaxWords, kAllWords };

struct Request {
    bool spell = true;
    phonewords::SearchOptions search;
    bool count = false;
    bool json = false;
    bool keepGiven = false;
    std::vector<std::string> entries;
    bool batch = false;
};

int UsageError(std::FILE* err, const std::string& message) {
    std::fprintf(err, "lurovan-cli: %s\n%s", message.c_str(), kPhonewordUsage);
    return kUsage;
}

bool ParseCount(const char* text, std::size_t low, std::size_t high, std::size_t& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long parsed = std::strtoull(text, &end, 10);
    if (*end != '\0' || errno != 0 || text[0] == '-' || parsed < low || parsed > high) return false;
    value = static_cast<std::size_t>(parsed);
    return true;
}

// Parses the command's own options and entries; returns -1 to run, or
// the exit status when parsing ends it.
int Parse(int argc, const char* const* argv, std::FILE* err, Request& request) {
    std::string name = argv[0];
    request.spell = name == "spell";
    std::vector<std::string> storage(argv, argv + argc);
    std::vector<char*> args;
    for (std::string& arg : storage) args.push_back(arg.data());
    args.push_back(nullptr);

    static const option kSpellOptions[] = {{"top", required_argument, nullptr, kTop},
                                           {"count", no_argument, nullptr, kCount},
                                           {"json", no_argument, nullptr, kJson},
                                           {"region", required_argument, nullptr, kRegion},
                                           {"keep", required_argument, nullptr, kKeep},
                                           {"spell-all", no_argument, nullptr, kSpellAll},
                                           {"max-words", required_argument, nullptr, kMaxWords},
                                           {"all-words", no_argument, nullptr, kAllWords},
                                           {}};
    static const option kReadOptions[] = {
        {"json", no_argument, nullptr, kJson}, {"region", required_argument, nullptr, kRegion}, {}};
    ::opterr = 0;
    ::optind = 0;
    std::string region;
    bool spellAll = false;
    for (int c; (c = ::getopt_long(static_cast<int>(args.size()) - 1, args.data(), "-:",
                                   request.spell ? kSpellOptions : kReadOptions, nullptr)) != -1;) {
        std::size_t value = 0;
        switch (c) {
            case 1:
                request.entries.emplace_back(::optarg);
                break;
            case kTop:
                if (!ParseCount(::optarg, 1, 1000, value))
                    return UsageError(err, "--top takes a number from 1 to 1000");
                request.search.top = value;
                break;
            case kCount:
                request.count = true;
                break;
            case kJson:
                request.json = true;
                break;
            case kRegion:
                region = ::optarg;
                for (char& r : region) {
                    if (r >= 'a' && r <= 'z') r = static_cast<char>(r - 'a' + 'A');
                }
                if (!phonewords::KnownRegion(region))
                    return UsageError(err, "unknown region '" + std::string(::optarg) + "'");
                break;
            case kKeep:
                if (!ParseCount(::optarg, 0, phonewords::kMaxNumberDigits, value))
                    return UsageError(err, "--keep takes a number from 0 to 15");
                request.search.keep = phonewords::KeepMode::kDigits;
                request.search.keepDigits = value;
                request.keepGiven = true;
                break;
            case kSpellAll:
                spellAll = true;
                break;
            case kMaxWords:
                if (!ParseCount(::optarg, 1, phonewords::kMaxNumberDigits, value))
                    return UsageError(err, "--max-words takes a number from 1 to 15");
                request.search.maxWords = value;
                break;
            case kAllWords:
                request.search.allowOffensive = true;
                break;
            case ':':
                return UsageError(
                    err, "option '" + std::string(args[static_cast<std::size_t>(::optind) - 1]) +
                             "' needs a value");
            default: {
                std::string given = args[static_cast<std::size_t>(::optind) - 1];
                if (given.rfind("--", 0) != 0)
                    given = std::string("-") + static_cast<char>(::optopt);
                return UsageError(err, name + ": unknown option '" + given + "'");
            }
        }
    }
    for (std::size_t i = static_cast<std::size_t>(::optind); i + 1 < args.size(); ++i)
        request.entries.emplace_back(args[i]);
    if (spellAll && request.keepGiven)
        return UsageError(err, "--keep and --spell-all exclude each other");
    if (spellAll) request.search.keep = phonewords::KeepMode::kNone;
    request.search.region = region.empty() ? phonewords::DefaultRegion() : region;

    if (request.entries.size() == 1 && request.entries[0] == "-") {
        request.batch = true;
        request.entries.clear();
    } else if (request.entries.empty()) {
        if (::isatty(STDIN_FILENO))
            return UsageError(
                err, name + ": " + (request.spell ? "NUMBER" : "PHONEWORD") + " is required");
        request.batch = true;
    } else {
        for (const std::string& entry : request.entries) {
            if (entry == "-") return UsageError(err, name + ": '-' reads standard input, alone");
        }
    }
    return -1;
}

// The entries, from the command line or one a line from standard input;
// blank lines are skipped. Calls visit(entry) for each.
template <typename Visit>
bool ForEachEntry(const Request& request, Visit&& visit) {
    if (!request.batch) {
        for (const std::string& entry : request.entries) {
            if (!visit(entry)) return false;
        }
        return true;
    }
    char* line = nullptr;
    std::size_t capacity = 0;
    bool going = true;
    for (ssize_t length; going && (length = ::getline(&line, &capacity, stdin)) >= 0;) {
        std::string_view entry(line, static_cast<std::size_t>(length));
        while (!entry.empty() && (entry.back() == '\n' || entry.back() == '\r'))
            entry.remove_suffix(1);
        if (entry.find_first_not_of(" \t") == std::string_view::npos) continue;
        going = visit(std::string(entry));
    }
    std::free(line);
    return going;
}

// Appends one line of text output: the spelling, a tab, and each word with
// its commonness ("got 9, junk 9").
void AppendLine(std::string& text, const phonewords::Spelling& spelling) {
    text += spelling.text;
    text += '\t';
    for (std::size_t k = 0; k < spelling.words.size(); ++k) {
        if (k > 0) text += ", ";
        text += spelling.words[k].word;
        text += ' ';
        text += static_cast<char>('0' + spelling.words[k].commonness);
    }
    text += '\n';
}

int Spell(const Request& request, std::FILE* out, std::FILE* err) {
    // The phone-number library loads its data on the other core while the
    // words load here.
    std::thread plan;
    if (request.search.keep == phonewords::KeepMode::kPrefix)
        plan = std::thread(phonewords::LoadNumberPlan);
    std::shared_ptr<const phonewords::WordData> words;
    Status loaded =
        Status::Failure(StatusCode::kOpenForReading,
                        "Cannot find the word data (" +
                            std::string(phonewords::kCommonnessFileName) + ") of this program");
    if (auto files = phonewords::FindWordDataFiles(phonewords::ProgramDir()))
        loaded = phonewords::WordData::Load(*files, words);
    if (plan.joinable()) plan.join();
    if (!loaded.ok()) {
        std::fprintf(err, "%s\n", loaded.message().c_str());
        return kFailed;
    }
    phonewords::PhonewordSearch search(words, request.search);
    int status = kDone;
    bool first = true;
    std::string lines;
    ForEachEntry(request, [&](const std::string& entry) {
        phonewords::SpellResult result = search.Spell(entry, !request.count);
        if (!result.error.empty()) {
            std::fprintf(err, "lurovan-cli: %s\n", result.error.c_str());
            status = kUsage;
            if (request.json)
                std::fprintf(out, "%s\n", phonewords::SpellResultJson(result).c_str());
            return true;
        }
        if (!result.note.empty()) std::fprintf(err, "lurovan-cli: %s\n", result.note.c_str());
        if (request.json) {
            std::fprintf(out, "%s\n", phonewords::SpellResultJson(result).c_str());
        } else if (request.count) {
            std::fprintf(out, "%llu\n", static_cast<unsigned long long>(result.total));
        } else {
            lines.clear();
            if (!first) lines += '\n';
            for (const phonewords::Spelling& spelling : result.spellings)
                AppendLine(lines, spelling);
            std::fwrite(lines.data(), 1, lines.size(), out);
            if (result.spellings.empty())
                std::fprintf(err, "lurovan-cli: no word fits '%s'\n", result.input.c_str());
        }
        first = false;
        return !std::ferror(out);
    });
    return status;
}

int Read(const Request& request, std::FILE* out, std::FILE* err) {
    int status = kDone;
    ForEachEntry(request, [&](const std::string& entry) {
        phonewords::ReadResult result = phonewords::ReadPhoneword(entry, request.search.region);
        if (!result.error.empty()) {
            std::fprintf(err, "lurovan-cli: %s\n", result.error.c_str());
            status = kUsage;
            if (request.json) std::fprintf(out, "%s\n", phonewords::ReadResultJson(result).c_str());
            return true;
        }
        if (!result.notDialled.empty()) {
            std::fprintf(err, "lurovan-cli: '%s' is longer than the number: %s not dialled\n",
                         result.input.c_str(), result.notDialled.c_str());
        }
        if (request.json) {
            std::fprintf(out, "%s\n", phonewords::ReadResultJson(result).c_str());
        } else {
            std::fprintf(out, "%s\n", result.text.c_str());
        }
        return !std::ferror(out);
    });
    return status;
}

}  // namespace

int RunPhonewordCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    Request request;
    if (int status = Parse(argc, argv, err, request); status >= 0) return status;
    int status = request.spell ? Spell(request, out, err) : Read(request, out, err);
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "Error writing standard output\n");
        return kFailed;
    }
    return status;
}
