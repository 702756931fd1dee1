// The terminal front end on any arguments: exit status 0, 1 or 2; nothing
// printed on standard output for wrong usage; no work file left behind; no
// dictionary changed except by one whole append of a word of its length.
//
// Input: the arguments, separated by zero bytes. Arguments holding a '/' are
// passed over, so that "-C" reaches only the folders made here.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "fuzz/FuzzWorkDir.h"

using cli::RunCommandLine;

namespace {

using fuzzing::Check;

// base/up/work holds the dictionaries, base/up/work/sub more of them; "-C .."
// reaches base/up, which holds none.
const std::vector<std::string>& Folders() {
    // Built once per process, outer folder first because mkdir makes one level at a time. The
    // order also fixes the indexes used below: 0 has no dictionaries, 1 is the working folder, 2
    // lies inside it.
    static const std::vector<std::string> folders = [] {
        const std::string& base = fuzzing::EnterWorkDir();
        std::vector<std::string> made = {base + "/up", base + "/up/work", base + "/up/work/sub"};
        for (const std::string& folder : made) ::mkdir(folder.c_str(), 0755);
        return made;
    }();
    return folders;
}

std::string DictionaryName(int length) { return "dict" + std::to_string(length) + ".dat"; }

// Rewritten for each input that is run, so a word added by one does not reach the next. For n = 3
// the file is "aaa", a line end and "ddd" without one, so an append has to supply the missing line
// end first.
void LayDictionaries() {
    for (std::size_t f = 1; f < Folders().size(); ++f) {
        for (int n = 1; n <= 10; ++n) {
            fuzzing::WriteFile(Folders()[f] + "/" + DictionaryName(n),
                               std::string(static_cast<std::size_t>(n), 'a') + "\n" +
                                   std::string(static_cast<std::size_t>(n), 'd'));
        }
    }
}

// The writer leaves the position at the end, hence the rewind. Closing a tmpfile stream also
// deletes its file, so a stream can be read this way once.
std::string ReadStream(std::FILE* stream) {
    std::string text;
    std::rewind(stream);
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, stream)) text.append(buffer, got);
    std::fclose(stream);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string work = Folders()[1];
    std::vector<std::string> args = {"lurovan-cli"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '/') return 0;
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The last argument has no zero byte after it. Empty input therefore still gives one empty
    // argument after the program name.
    args.push_back(current);
    // The limit counts the program name, so at most 11 arguments come from the input.
    if (args.size() > 12) return 0;

    LayDictionaries();
    Check(::chdir(work.c_str()) == 0, "chdir to the working folder");
    // These pointers refer to the strings in args, which must stay unchanged until the command
    // returns.
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Check(out && err, "tmpfile");
    int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    // "-C" may have moved the process to another folder, so it is brought back before the results
    // are checked.
    Check(::chdir(work.c_str()) == 0, "chdir back");
    std::string printed = ReadStream(out);
    std::string complaint = ReadStream(err);

    Check(status == 0 || status == 1 || status == 2, "exit status");
    if (status == 2) Check(printed.empty(), "wrong usage prints nothing on standard output");
    if (status != 0) Check(!complaint.empty(), "a failure says why");

    int changed = 0;
    for (const std::string& folder : Folders()) {
        for (const char* name : {"temp.$$$", "combos.dat", "matches.dat"}) {
            Check(!fuzzing::Exists(folder + "/" + name), "no work file left");
        }
        if (folder == Folders()[0]) continue;
        for (int n = 1; n <= 10; ++n) {
            // Must stay the same text as LayDictionaries writes, or untouched files would count as
            // changed.
            std::string before = std::string(static_cast<std::size_t>(n), 'a') + "\n" +
                                 std::string(static_cast<std::size_t>(n), 'd');
            std::string after = fuzzing::ReadFile(folder + "/" + DictionaryName(n));
            if (after == before) continue;
            ++changed;
            Check(status == 0, "a dictionary changed by a failed command");
            // For n = 3 the old text has 7 bytes, so the new one must have 7 + 1 + 3 = 11 and
            // start with the old text and a line end.
            Check(after.size() == before.size() + 1 + static_cast<std::size_t>(n) &&
                      after.compare(0, before.size() + 1, before + "\n") == 0,
                  "a dictionary changed by other than one whole append");
            // The part checked starts at the added line end, which passes the test as it is no
            // letter.
            for (char c : after.substr(before.size())) {
                Check(c < 'A' || c > 'Z', "an added word keeps an upper-case letter");
            }
        }
    }
    // Counted over both folders with dictionaries, so one command may not add a word in each.
    Check(changed <= 1, "more than one dictionary changed");
    return 0;
}
