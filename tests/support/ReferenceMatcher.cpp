/*
 * Finds matches by brute force, as a plain yardstick for a faster matcher. For each combination
 * the dictionary is rewound and read through, so matches come in the order of the combinations,
 * and a line that occurs twice in the dictionary is written and counted twice.
 */
#include "tests/support/ReferenceMatcher.h"

#include "platform/CrtFile.h"

using platform::CrtFile;

namespace support_test {
namespace {

// One whole line however long, without its '\n'; false when none is left.
bool ReadWholeLine(CrtFile& file, std::string& word) {
    word.clear();
    int c = file.GetC();
    // End of file counts as "no line" just here, before any character: "ab\ncd" gives "ab" and
    // "cd", and "ab\n" gives no empty line after "ab".
    if (c == CrtFile::kEof) return false;
    while (c != CrtFile::kEof && c != '\n') {
        word += static_cast<char>(c);
        c = file.GetC();
    }
    return true;
}

}  // namespace

bool ReferenceMatch(std::string_view number, const std::string& dictionaryName,
                    const std::string& reportName) {
    auto dictionary = CrtFile::Open(dictionaryName, "rt");
    auto combos = CrtFile::Open("combos.dat", "rt");
    auto report = CrtFile::Open(reportName, "wt");
    if (!dictionary || !combos || !report) return false;
    report->PutS("Matche(s) for ");
    report->PutS(number);
    report->PutS("...");
    report->PutS("\n---------------------------------------------------\n");
    int matches = 0;
    std::string combination, line;
    while (ReadWholeLine(*combos, combination)) {
        dictionary->Rewind();
        while (ReadWholeLine(*dictionary, line)) {
            if (line == combination) {
                ++matches;
                report->PutS(combination);
                report->PutS("\n");
            }
        }
    }
    if (matches == 0) report->PutS("No Matches Found");
    return report->Close();
}

}  // namespace support_test
