// A decode whose matcher is the nested loop exactly as designed: for every
// line of "combos.dat" the dictionary is rewound and read through from its
// start, and every equal line is written to the report. Everything else is
// the program's own: the staging, the generator, the text-mode files.
//
// usage: literal-decode [--limit SECONDS] [--sample SECONDS] NUMBER
//
// Prints the match report's lines. A run whose outer loop would last longer
// than --limit stops once --sample seconds have passed; it then prints only
// the matches found so far, and on standard error in every case
//   literal-loop DONE TOTAL SECONDS
// the combinations matched, of how many, and the seconds the loop took.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "commands/EntryStaging.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/LineReader.h"
#include "keypad/CombinationGenerator.h"
#include "keypad/CombinationSpace.h"
#include "platform/CrtFile.h"
#include "platform/FileName.h"

using util::Status;

using platform::CrtFile;
using platform::CString;

using commands::StagedText;
using commands::StageEntry;
using commands::StagingVariant;

using dictionary::DecodeDictionaryName;
using dictionary::kMissingDictionaryFiles;
using dictionary::LineReader;

using keypad::CombinationSpace;
using keypad::GenerateCombinations;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "literal-decode: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    double limit = 1e300;
    double sample = 1e300;
    int arg = 1;
    for (; arg + 1 < argc && std::strncmp(argv[arg], "--", 2) == 0; arg += 2) {
        if (std::strcmp(argv[arg], "--limit") == 0) {
            limit = std::atof(argv[arg + 1]);
        } else if (std::strcmp(argv[arg], "--sample") == 0) {
            sample = std::atof(argv[arg + 1]);
        } else {
            break;
        }
    }
    if (arg + 1 != argc) {
        std::fprintf(stderr, "usage: literal-decode [--limit SECONDS] [--sample SECONDS] NUMBER\n");
        return 2;
    }

    StagedText staged = StageEntry(CString(argv[arg]), StagingVariant::kDecode);
    if (!staged.status.ok()) return Fail(staged.status.message());
    const std::string number = staged.text;
    if (Status generated = GenerateCombinations(number); !generated.ok())
        return Fail(generated.message());
    std::optional<std::string> name = DecodeDictionaryName(number.size());
    std::unique_ptr<CrtFile> dictionary;
    if (name) dictionary = CrtFile::Open(*name, "rt");
    if (!dictionary) return Fail(std::string(kMissingDictionaryFiles));
    auto combos = CrtFile::Open("combos.dat", "rt");
    if (!combos) return Fail("cannot open combos.dat");

    // How many lines the generator wrote, for the estimate.
    const std::uint64_t total = CombinationSpace(number).size();
    LineReader combosLines(*combos);
    LineReader::Line line;

    auto report = CrtFile::Open("matches.dat", "wt");
    if (!report) return Fail("cannot open matches.dat");
    report->PutS("Matche(s) for ");
    report->PutS(number);
    report->PutS("...\n---------------------------------------------------\n");

    auto start = std::chrono::steady_clock::now();
    std::uint64_t done = 0;
    std::uint64_t matches = 0;
    std::string combination;
    LineReader dictionaryLines(*dictionary);
    LineReader::Line word;
    for (;;) {
        LineReader::Result got = combosLines.Read(line, false);
        if (got == LineReader::Result::kError) return Fail("cannot read combos.dat");
        if (got == LineReader::Result::kEnd) break;
        combination.assign(line.word);
        dictionary->Rewind();
        for (;;) {
            LineReader::Result read = dictionaryLines.Read(word, false);
            if (read == LineReader::Result::kError) return Fail("cannot read " + *name);
            if (read == LineReader::Result::kEnd) break;
            if (word.held && word.word == combination) {
                ++matches;
                report->PutS(combination);
                report->PutS("\n");
            }
        }
        ++done;
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= sample &&
            elapsed / static_cast<double>(done) * static_cast<double>(total) > limit)
            break;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (matches == 0) report->PutS("No Matches Found");
    combos->Close();
    dictionary->Close();
    if (!report->Close()) return Fail("cannot write matches.dat");
    platform::RemoveFile("combos.dat");

    // The report, line ends as this system writes them.
    auto back = CrtFile::Open("matches.dat", "rt");
    if (!back) return Fail("cannot open matches.dat");
    LineReader backLines(*back);
    while (backLines.Read(word, false) == LineReader::Result::kLine) {
        std::fwrite(word.word.data(), 1, word.word.size(), stdout);
        std::fputc('\n', stdout);
    }
    back->Close();
    platform::RemoveFile("matches.dat");
    std::fprintf(stderr, "literal-loop %llu %llu %.6f\n", static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total), seconds);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Fail("cannot write the output");
    return 0;
}
