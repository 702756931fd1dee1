#pragma once

#include "platform/CString.h"
#include "util/Status.h"

namespace commands {

struct AddWordResult {
    util::Status status;
    platform::CString text;  // "The Word 'cat' Was Successfully Added"
};

// Appends the entry, unchanged, to the dictionary file of its length.
// The empty entry has no dictionary: "Missing Dictionary Files".
AddWordResult AddWordEntry(const platform::CString& entry);

}  // namespace commands
