#pragma once

// The phoneword search in one include: load the word data once
// (WordData::Load, found with FindWordDataFiles), search with a
// PhonewordSearch, read back with ReadPhoneword, write JSON with
// SpellResultJson.

#include "phonewords/CommonnessFile.h"
#include "phonewords/NoSpelling.h"
#include "phonewords/NumberPlan.h"
#include "phonewords/PhoneInput.h"
#include "phonewords/PhonewordJson.h"
#include "phonewords/PhonewordSearch.h"
#include "phonewords/ReadPhoneword.h"
#include "phonewords/WordData.h"
#include "phonewords/WordIndexCache.h"
