#pragma once

#include "platform/CString.h"
#include "util/Status.h"

namespace commands {

struct EncodeResult {
    Status status;
    CString text;  // the entry, " = ", and the key digit of each letter
};

// Stages the entry (text-mode variant) and spells the staged text in key
// digits; characters without a key add nothing.
EncodeResult EncodeEntry(const CString& entry);

}  // namespace commands
