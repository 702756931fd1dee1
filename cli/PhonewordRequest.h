#pragma once

// What spell or read was asked to do, as lurovan-cli's command table read
// it: the one form in which the front end hands the phoneword module a
// command. Every option's value is checked already but the region's, which
// needs the phone-number library and is checked in the module.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The module's interface version. The front end and the module are built
// together and share this header; the front end runs a module only when
// the module reports this same number. Change it whenever PhonewordRequest
// or the entry point changes.
inline constexpr std::uint32_t kPhonewordModuleVersion = 2;

enum class PhonewordVerb : std::uint8_t { kSpell, kRead };

struct PhonewordRequest {
    PhonewordVerb verb = PhonewordVerb::kSpell;
    // Spell's options; unset ones keep the search's defaults.
    std::optional<std::size_t> top;       // 1 to 1000
    std::optional<std::size_t> keep;      // 0 to 15 leading digits kept
    bool spellAll = false;                // never with `keep`
    std::optional<std::size_t> maxWords;  // 1 to 15
    bool allWords = false;
    bool count = false;
    // Both commands' options.
    bool json = false;
    std::optional<std::string> region;  // as given; unset: the locale's region
    // The entries, or none with `batch`: one a line from standard input.
    std::vector<std::string> entries;
    bool batch = false;
    // The front end's usage lines, shown after a usage error the module finds.
    std::string usage;
};

// The module's two exported functions, looked up by these C names: its
// version, asked first, and the command.
using PhonewordVersionFunction = std::uint32_t (*)();
using PhonewordRunFunction = int (*)(const PhonewordRequest* request, std::FILE* out,
                                     std::FILE* err);
inline constexpr const char* kPhonewordVersionSymbol = "lurovan_phoneword_module_version";
inline constexpr const char* kPhonewordRunSymbol = "lurovan_phoneword_run";

}  // namespace cli
