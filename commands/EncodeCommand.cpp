/*
 * Spells an entry in key digits by staging it and mapping each staged character.
 */
#include "commands/EncodeCommand.h"

#include "commands/EntryStaging.h"
#include "keypad/LetterMap.h"

using util::Status;

using platform::CString;

namespace commands {

using keypad::GetKeyDigit;

EncodeResult EncodeEntry(const CString& entry) {
    StagedText staged = StageEntry(entry, StagingVariant::kEncode);
    if (!staged.status.ok()) return {staged.status, {}};
    // Shows the whole entry, though the digits come from ten staged characters at most.
    CString text = entry + " = ";
    for (char c : staged.text) text += GetKeyDigit(c);
    return {Status::Ok(), text};
}

}  // namespace commands
