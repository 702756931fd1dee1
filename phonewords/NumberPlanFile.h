#pragma once

// The number rules (NumberRules.h) of every region in one file, made from
// the phone-number library's data at build time, which a process maps
// instead of loading the library: a header, the regions by name, the
// regions of each country code, then each region's rules, read when the
// region is first asked for. The header holds a magic string, the format's
// version, the file's size and a checksum of the tables, and each region's
// rules have a checksum of their own, checked when they are first read, so
// that a file that is cut short, damaged, or of another version is told
// from a whole one and never used: a damaged region's numbers are left to
// the library, and a file whose tables are damaged is not read at all.

#include <memory>
#include <string>
#include <vector>

#include "phonewords/NumberRules.h"
#include "util/Status.h"

namespace phonewords {

// Writes the rules of `regions` (two-letter names) and of every country
// code of `book` to `path`, whole or not at all: to a temporary file beside
// it, flushed to the disk, then renamed over `path`.
util::Status WriteNumberPlan(const NumberRuleBook& book, const std::vector<std::string>& regions,
                             const std::string& path);

// The rules of the file at `path`, mapped. Nothing when there is none, or
// it is not of its size or format, or its tables are damaged.
std::shared_ptr<const NumberRuleBook> MapNumberPlan(const std::string& path);

}  // namespace phonewords
