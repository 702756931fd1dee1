#pragma once

// What the Spell and Read tabs say in words: why a result ranks where it
// does, and why a number has no spelling, with what to try instead.

#include <QString>

#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/SpellRow.h"

namespace phonewords::app {

// Why a result ranks where it does, in the search's own words for its
// score ("common words; 4 kept as 'for'"), as spell prints them.
QString WhyText(const SpellRow& row);

// Why a number that could be read has no spelling (every digit kept, only
// 0 and 1 left, too few digits with letters together, no word fits), and
// what to try.
QString NoSpellingText(const SpellOutcome& outcome);

// What the Spell tab says before a number is typed, and after an entry
// that is no phone number.
QString SpellEmptyText();
QString NotANumberHint();

}  // namespace phonewords::app
