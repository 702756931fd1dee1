#pragma once

#include <string>

#include "phonewords/PhonewordSearch.h"
#include "phonewords/ReadPhoneword.h"

namespace phonewords {

// One JSON object on one line, without a line end:
// {"input","digits","kept","keptDigits","note"?,"notDialled"?,"total",
//  "reason"?,"results":[{"text","score","words":[{"position","length",
//  "word","commonness"}]}]}; "reason" (NoSpellingName) when there is no
//  spelling.
std::string SpellResultJson(const SpellResult& result);
// {"input","text","digits","notDialled"}
std::string ReadResultJson(const ReadResult& result);
// One spelling alone, as in "results".
std::string SpellingJson(const Spelling& spelling);

}  // namespace phonewords
