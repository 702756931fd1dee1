#include "cli/PhonewordCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/DictionaryHint.h"
#include "cli/InputLines.h"
#include "cli/NumberPlanLibrary.h"
#include "cli/OrderedBatch.h"
#include "dictionary/DataLocator.h"
#include "phonewords/Phonewords.h"
#include "phonewords/QuotedEntry.h"

using util::Status;
using util::StatusCode;

using cli::BatchThreads;
using cli::InputLines;
using cli::OrderedBatch;

namespace {

enum ExitStatus { kDone = 0, kFailed = 1, kUsage = 2 };

struct Request {
    bool spell = true;
    phonewords::SearchOptions search;
    bool count = false;
    bool json = false;
    std::vector<std::string> entries;
    bool batch = false;
    std::string dataDir;
};

// The search's options from what was asked, the region checked against the
// phone-number library's; returns -1 to run, or the exit status of a
// region it does not know.
int Prepare(const cli::PhonewordRequest& given, std::FILE* err, Request& request) {
    request.spell = given.verb == cli::PhonewordVerb::kSpell;
    if (given.top) request.search.top = *given.top;
    if (given.keep) {
        request.search.keep = phonewords::KeepMode::kDigits;
        request.search.keepDigits = *given.keep;
    }
    if (given.spellAll) request.search.keep = phonewords::KeepMode::kNone;
    if (given.maxWords) request.search.maxWords = *given.maxWords;
    request.search.allowOffensive = given.allWords;
    request.count = given.count;
    request.json = given.json;
    request.entries = given.entries;
    request.batch = given.batch;
    request.dataDir = given.dataDir;
    if (!given.region) {
        request.search.region = phonewords::DefaultRegion();
        return -1;
    }
    std::string region = *given.region;
    for (char& r : region) {
        if (r >= 'a' && r <= 'z') r = static_cast<char>(r - 'a' + 'A');
    }
    if (!phonewords::KnownRegion(region)) {
        std::fprintf(err, "lurovan-cli: unknown region '%s'\n%s", given.region->c_str(),
                     given.usage.c_str());
        return kUsage;
    }
    request.search.region = region;
    return -1;
}

// A batch's entries, one a line from standard input; blank lines are
// skipped. Calls visit(entry, more) for each, `more` telling whether the
// next line is already read, and stops when it returns false.
template <typename Visit>
void ForEachEntry(Visit&& visit) {
    // A line longer than any entry comes cut, one byte too long: the entry
    // is refused as too long without the rest of the line being held.
    InputLines lines(STDIN_FILENO, phonewords::kMaxPhoneEntryBytes + 1);
    for (std::string_view entry; lines.Next(entry);) {
        while (!lines.Cut() && !entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
        if (!lines.Cut() && entry.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (!visit(std::string(entry), lines.Ready())) return;
    }
}

// What one entry writes, in this order: to standard error, to standard
// output, to standard error. A message quotes an entry with
// phonewords::QuotedEntry, so that it holds no control byte; JSON escapes
// them.
struct EntryOutput {
    std::string errBefore;
    std::string out;
    std::string errAfter;
    // `out` starts with the blank line that separates a listing from the
    // one before; the first listing goes without it.
    bool separated = false;
    bool notNumber = false;  // the entry cannot be a phone number: exit status 2
};

void AppendMessage(std::string& to, std::initializer_list<std::string_view> parts) {
    to += "lurovan-cli: ";
    for (std::string_view part : parts) to += part;
    to += '\n';
}

// Appends one line of text output: the spelling, a tab, and why it ranks
// where it does, in words ("common words; 4 kept as 'for'").
void AppendLine(std::string& text, const phonewords::Spelling& spelling) {
    text += spelling.text;
    text += '\t';
    spelling.AppendWhy(text);
    text += '\n';
}

// Why a number has no spelling, and what to try, as the window says it.
std::string NoSpellingMessage(const phonewords::SpellResult& result) {
    const std::string entry = phonewords::QuotedEntry(result.input);
    const std::string none = "no spelling for " + entry + ": ";
    const bool kept = result.keptDigits > 0;
    switch (result.noSpelling) {
        case phonewords::NoSpelling::kEveryDigitKept:
            return none +
                   "every digit is kept as a digit, so none is left for words; try --spell-all "
                   "or keep fewer digits";
        case phonewords::NoSpelling::kOnlyZeroAndOne:
            return none + (kept ? "the digits after the kept part are only 0 and 1, which have no "
                                  "letters; try --spell-all"
                                : "its digits are only 0 and 1, which have no letters");
        case phonewords::NoSpelling::kTooShort: {
            const std::size_t run =
                phonewords::LongestLetterRun(result.digits.substr(result.keptDigits));
            return none + "too short: at most " + std::to_string(run) +
                   (run == 1 ? " digit" : " digits") +
                   " with letters stand together, and few words are that short" +
                   (kept ? "; try --spell-all" : "");
        }
        case phonewords::NoSpelling::kNone:
        case phonewords::NoSpelling::kNoWordFits:
            break;
    }
    return "no word fits " + entry;
}

EntryOutput SpellEntry(const Request& request, const phonewords::PhonewordSearch& search,
                       const std::string& entry) {
    phonewords::SpellResult result = search.Spell(entry, !request.count);
    EntryOutput output;
    if (!result.error.empty()) {
        AppendMessage(output.errBefore, {result.error});
        output.notNumber = true;
        if (request.json) output.out = phonewords::SpellResultJson(result) + '\n';
        return output;
    }
    if (!result.note.empty()) AppendMessage(output.errBefore, {result.note});
    if (request.json) {
        output.out = phonewords::SpellResultJson(result) + '\n';
    } else if (request.count) {
        output.out = std::to_string(static_cast<unsigned long long>(result.total)) + '\n';
    } else {
        // Room for the lines at once, most sentences included.
        std::size_t room = 1;
        for (const phonewords::Spelling& spelling : result.spellings)
            room += spelling.text.size() + 64;
        output.out.reserve(room);
        output.out += '\n';
        output.separated = true;
        for (const phonewords::Spelling& spelling : result.spellings)
            AppendLine(output.out, spelling);
        if (result.spellings.empty()) AppendMessage(output.errAfter, {NoSpellingMessage(result)});
    }
    return output;
}

EntryOutput ReadEntry(const Request& request, const std::string& entry) {
    phonewords::ReadResult result = phonewords::ReadPhoneword(entry, request.search.region);
    EntryOutput output;
    if (!result.error.empty()) {
        AppendMessage(output.errBefore, {result.error});
        output.notNumber = true;
        if (request.json) output.out = phonewords::ReadResultJson(result) + '\n';
        return output;
    }
    if (!result.notDialled.empty()) {
        AppendMessage(output.errBefore, {phonewords::NotDialledNote(result)});
    }
    if (request.json) {
        output.out = phonewords::ReadResultJson(result) + '\n';
    } else {
        output.out += result.text;
        output.out += '\n';
    }
    return output;
}

// The threads a batch from standard input is spelled on, at most, and the
// entries each may have between reading and writing.
constexpr std::size_t kMaxBatchThreads = 16;
constexpr std::size_t kWindowPerThread = 64;

// True iff `a` and `b` write to one file, as with 2>&1.
bool SameFile(std::FILE* a, std::FILE* b) {
    struct stat one, other;
    return ::fstat(::fileno(a), &one) == 0 && ::fstat(::fileno(b), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Works out each entry's output with `render` and writes it, entry by entry
// in input order. A batch from standard input is worked out on as many
// threads as there are cores, each entry's output written as soon as all
// before it are out. Entries on the command line are all worked out, one
// after the other, before the first is written: a helper that finds one
// needs the library hands the request over having written nothing
// (cli/NumberPlanLibrary.h).
// A batch's output is flushed whenever no further output is at hand, so
// that a program that writes one line and waits for its answer gets it, and
// a file being written holds every answer ready (a batch that keeps the
// writer busy still writes whole buffers). Where standard error goes to the
// same file, the messages go through standard output's buffer, so that the
// two come in the order they were made however the output is flushed.
// Stops at the first entry whose output standard output fails to take.
int WriteEntries(const Request& request,
                 const std::function<EntryOutput(const std::string&)>& render, std::FILE* out,
                 std::FILE* err) {
    int status = kDone;
    bool first = true;
    std::FILE* const messages = SameFile(out, err) ? out : err;
    auto message = [&](const std::string& text) {
        if (!text.empty()) std::fwrite(text.data(), 1, text.size(), messages);
    };
    // `more`: whether further output is at hand, as it always is for entries
    // on the command line.
    auto emit = [&](const EntryOutput& output, bool more) {
        message(output.errBefore);
        std::size_t skip = output.separated && first && !output.out.empty() ? 1 : 0;
        if (output.out.size() > skip)
            std::fwrite(output.out.data() + skip, 1, output.out.size() - skip, out);
        message(output.errAfter);
        if (!more) std::fflush(out);
        if (output.notNumber) {
            status = kUsage;
            return true;
        }
        first = false;
        return !std::ferror(out);
    };
    if (!request.batch) {
        std::vector<EntryOutput> outputs;
        outputs.reserve(request.entries.size());
        for (const std::string& entry : request.entries) outputs.push_back(render(entry));
        for (const EntryOutput& output : outputs) {
            if (!emit(output, true)) break;
        }
        return status;
    }
    std::optional<OrderedBatch<EntryOutput>> batch;
    if (std::size_t threads = BatchThreads(kMaxBatchThreads); threads > 1) {
        try {
            batch.emplace(threads, threads * kWindowPerThread, render,
                          [&](EntryOutput& output, bool more) { return emit(output, more); });
        } catch (const std::system_error&) {
            // No threads to be had: the plain loop.
        }
    }
    if (!batch) {
        ForEachEntry(
            [&](const std::string& entry, bool more) { return emit(render(entry), more); });
        return status;
    }
    // `status` and `first` belong to the writer thread until Finish.
    ForEachEntry([&](std::string entry, bool more) { return batch->Push(std::move(entry), more); });
    batch->Finish();
    return status;
}

int Spell(const Request& request, std::FILE* out, std::FILE* err) {
    // Without the number plan file, the phone-number library loads its data
    // on the other core while the words load here.
    std::thread plan;
    if (request.search.keep == phonewords::KeepMode::kPrefix) plan = cli::LoadLibraryPlanAside();
    std::shared_ptr<const phonewords::WordData> words;
    phonewords::WordDataFiles files;
    Status loaded = phonewords::FindWordDataFiles(
        dictionary::DataLocator(dictionary::RunningProgramDir(), request.dataDir), files);
    if (loaded.ok()) loaded = phonewords::LoadWordIndex(files, words);
    if (plan.joinable()) plan.join();
    if (!loaded.ok()) {
        // The classic failures read as a decode's; a missing data file is the program's.
        std::fprintf(err, "%s%s\n", loaded.code() == StatusCode::kNotFound ? "lurovan-cli: " : "",
                     loaded.message().c_str());
        if (loaded.code() == StatusCode::kMissingDictionary)
            cli::SayWhereDictionariesWereLookedFor(err);
        return kFailed;
    }
    // Spell is const and keeps its working memory per thread.
    const phonewords::PhonewordSearch search(words, request.search);
    return WriteEntries(
        request, [&](const std::string& entry) { return SpellEntry(request, search, entry); }, out,
        err);
}

int Read(const Request& request, std::FILE* out, std::FILE* err) {
    // The phone-number library's data, loaded once here rather than on first
    // use by one of a batch's threads.
    if (request.batch) phonewords::LoadNumberPlan();
    return WriteEntries(
        request, [&](const std::string& entry) { return ReadEntry(request, entry); }, out, err);
}

}  // namespace

namespace cli {

int RunPhonewordCommand(const PhonewordRequest& given, std::FILE* out, std::FILE* err) {
    Request request;
    if (int status = Prepare(given, err, request); status >= 0) return status;
    int status = request.spell ? Spell(request, out, err) : Read(request, out, err);
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "Error writing standard output\n");
        return kFailed;
    }
    return status;
}

}  // namespace cli
