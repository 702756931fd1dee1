/*
 * Takes the two letters after the underscore in the first locale variable that is set and not
 * empty, and falls back to US.
 */
#include "phonewords/LocaleRegion.h"

#include <cstdlib>
#include <string_view>

namespace phonewords {

std::string RegionOfLocale(bool (*known)(const std::string& region)) {
    for (const char* name : {"LC_ALL", "LC_TELEPHONE", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view locale = value;
        std::size_t underscore = locale.find('_');
        // Leaves the loop instead of trying the next variable: LC_ALL=C hides a LANG of
        // "en_GB.UTF-8" and gives US.
        if (underscore == std::string_view::npos || locale.size() < underscore + 3) break;
        std::string region(locale.substr(underscore + 1, 2));
        for (char& c : region) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        if (known(region)) return region;
        break;
    }
    return "US";
}

}  // namespace phonewords
