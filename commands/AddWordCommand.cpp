/*
 * Appends an entry to the dictionary and builds the confirmation shown for it; a failed append
 * gives its status and an empty text.
 */
#include "commands/AddWordCommand.h"

#include "dictionary/DictionaryFiles.h"

using util::Status;

using platform::CString;

namespace commands {

using dictionary::AppendDictionaryWord;

AddWordResult AddWordEntry(const CString& entry) {
    CString word = entry;
    Status appended = AppendDictionaryWord(word.view());
    if (!appended.ok()) return {appended, {}};
    CString text = "The Word '";
    text += word;
    text += "' Was Successfully Added";
    return {Status::Ok(), text};
}

}  // namespace commands
