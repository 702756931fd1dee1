#pragma once

#include <cstdio>

namespace cli {

// After "Missing Dictionary Files", which names no folder: one line saying
// where the dictionaries were looked for, and how to look elsewhere.
void SayWhereDictionariesWereLookedFor(std::FILE* err);

}  // namespace cli
