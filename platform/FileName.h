#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Resolves a file name in the current working directory without regard to
// the letter case of A-Z, as the program's names are meant to be read:
// "Dict4.dat" and "dict4.dat" name one file. Every spelling resolves by one
// rule, whichever the command asks for: among the directory's entries that
// differ from the name only in case, the one in lower case ("dict4.dat") if
// there is one, else the first in byte order. When nothing matches, the name
// itself, so a new file takes the spelling the program uses. Names holding
// a '/' are returned unchanged.
std::string ResolveFileName(std::string_view name);

// OpenRegularFile on the name as ResolveFileName resolves it.
int OpenNamedFile(std::string_view name, int flags);

// Removes a file resolved as above. Returns true iff a file was removed.
bool RemoveFile(std::string_view name);

// Told, when a name resolves among more than one spelling, which entry was
// chosen and every spelling there is, in byte order: once for each name
// from when it is set. The program's window sets none; the terminal front
// end names the file it uses.
using SpellingReporter = void (*)(const std::string& chosen,
                                  const std::vector<std::string>& spellings);
void SetSpellingReporter(SpellingReporter reporter);

}  // namespace platform
