#pragma once

#include <string>
#include <string_view>

namespace platform {

// Resolves a file name in the current working directory without regard to
// the letter case of A-Z, as the program's names are meant to be read:
// "Dict4.dat" and "dict4.dat" name one file. The exact spelling wins when it
// exists; otherwise the first matching directory entry in byte order; when
// nothing matches, the name itself, so a new file takes the spelling the
// program uses. Names holding a '/' are returned unchanged.
std::string ResolveFileName(std::string_view name);

// OpenRegularFile on the name as ResolveFileName resolves it. The exact
// spelling is tried first, so the directory is read only when that name is
// not on disk.
int OpenNamedFile(std::string_view name, int flags);

// Removes a file resolved as above. Returns true iff a file was removed.
bool RemoveFile(std::string_view name);

}  // namespace platform
