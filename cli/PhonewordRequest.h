#pragma once

// What spell or read was asked to do, as lurovan-cli's command table read
// it: the one form in which the front end hands the phoneword helper a
// command (cli/PhonewordRequestFormat.h puts it in bytes). Every option's
// value is checked already but the region's, which needs the phone-number
// library and is checked in the helper.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The request's format version. The front end and the helper are built
// together; the helper runs a request only of its own version. Change it
// whenever PhonewordRequest or its byte form changes.
inline constexpr std::uint32_t kPhonewordRequestVersion = 3;

// The bounds of spell's numeric options. A phone number has at most 15
// digits (E.164), which bounds --keep and --max-words.
inline constexpr std::size_t kMaxTop = 1000;
inline constexpr std::size_t kMaxNumberDigits = 15;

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
    // The front end's usage lines, shown after a usage error the helper finds.
    std::string usage;
    // The data folder the front end's dictionary::DataLocator found, so that
    // both processes of one command use the same.
    std::string dataDir;

    bool operator==(const PhonewordRequest&) const = default;
};

}  // namespace cli
