#pragma once

#include <string>

namespace phonewords {

// The country of the locale (LC_ALL, LC_TELEPHONE, LANG, as in
// "en_GB.UTF-8") when `known` takes it as a region, else "US".
std::string RegionOfLocale(bool (*known)(const std::string& region));

}  // namespace phonewords
