#pragma once

#include "platform/CString.h"
#include "util/Status.h"

namespace commands {

struct EncodeResult {
    util::Status status;
    platform::CString text;  // the entry, " = ", and the key digit of each letter
};

// Stages the entry (text-mode variant) and spells the staged text in key
// digits; characters without a key add nothing.
EncodeResult EncodeEntry(const platform::CString& entry);

}  // namespace commands
