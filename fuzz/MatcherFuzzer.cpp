// The matcher against the literal nested loop: for any combinations file and
// any dictionary, the same report byte for byte, "combos.dat" removed and the
// dictionary untouched.
//
// Input: a byte of options, the number, then the files. The combinations
// file is either bytes of the input, or what the generator writes for the
// number, or that with one byte changed, put in or taken out, or cut short,
// so that both the matcher's way for a generated file and its way for any
// other file run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "dictionary/DictionaryMatcher.h"
#include "fuzz/FuzzWorkDir.h"
#include "keypad/CombinationGenerator.h"
#include "tests/support/ReferenceMatcher.h"

using util::Status;

using dictionary::MatchDictionary;

using keypad::GenerateCombinations;

namespace {

using fuzzing::Check;

constexpr std::size_t kMaxGeneratedDigits = 6;  // 4096 lines at most: fast runs

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string Rest() {
        std::string rest(reinterpret_cast<const char*>(data + at), size - at);
        at = size;
        return rest;
    }
};

std::string EditGenerated(std::string file, Reader& input) {
    std::size_t where = file.empty() ? 0 : (input.Byte() << 8 | input.Byte()) % (file.size() + 1);
    std::uint8_t kind = input.Byte();
    char byte = static_cast<char>(input.Byte());
    switch (kind % 4) {
        case 0:
            if (where < file.size()) file[where] = byte;
            break;
        case 1:
            file.insert(file.begin() + static_cast<std::ptrdiff_t>(where), byte);
            break;
        case 2:
            if (where < file.size()) file.erase(where, 1);
            break;
        default:
            file.resize(where);  // cut short, perhaps between two lines
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EnterWorkDir();
    Reader input{data, size};
    std::uint8_t options = input.Byte();
    int source = options % 3;  // 0 bytes of the input, 1 generated, 2 generated and edited
    std::size_t length = (options / 3) % 11;
    std::string number;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t b = input.Byte();
        number += source == 0 ? static_cast<char>(b) : "23456789"[b % 8];
    }
    if (source != 0 && number.size() > kMaxGeneratedDigits) number.resize(kMaxGeneratedDigits);

    std::string combos, dictionary;
    if (source == 0) {
        std::string rest = input.Rest();
        std::size_t split =
            rest.empty() ? 0 : (static_cast<std::size_t>(rest[0]) & 0xFF) * 4 % rest.size();
        combos = rest.substr(0, split);
        dictionary = rest.substr(split);
    } else {
        Check(GenerateCombinations(number).ok(), "generating combos.dat");
        combos = fuzzing::ReadFile("combos.dat");
        if (source == 2) combos = EditGenerated(combos, input);
        dictionary = input.Rest();
    }

    fuzzing::WriteFile("dict.dat", dictionary);
    fuzzing::WriteFile("combos.dat", combos);
    Check(support_test::ReferenceMatch(number, "dict.dat", "reference.dat"), "reference match");
    Status status = MatchDictionary(number, std::string("dict.dat"));
    Check(status.ok(), "MatchDictionary failed");
    Check(fuzzing::ReadFile("matches.dat") == fuzzing::ReadFile("reference.dat"), "same report");
    Check(!fuzzing::Exists("combos.dat"), "combos.dat removed");
    Check(fuzzing::ReadFile("dict.dat") == dictionary, "dictionary unchanged");
    return 0;
}
