/*
 * Builds one hint line from the current directory and, if known and different, the user's own
 * folder.
 */
#include "cli/DictionaryHint.h"

#include <unistd.h>

#include <string>

#include "dictionary/UserFolder.h"

namespace cli {

namespace {

// The folder a command works in, as an absolute path.
std::string WorkingFolder() {
    // getcwd writes a zero-ended path into the buffer, so it is then cut to length; a path that
    // does not fit gives ".".
    std::string path(4096, '\0');
    if (::getcwd(path.data(), path.size()) == nullptr) return ".";
    path.resize(std::char_traits<char>::length(path.c_str()));
    return path;
}

}  // namespace

void SayWhereDictionariesWereLookedFor(std::FILE* err) {
    const std::string here = WorkingFolder();
    std::string own;
    const bool known = dictionary::UserFolderPath(own).ok();
    std::string elsewhere = "-C DIR looks in DIR";
    if (known && own != here) elsewhere += ", --home in your own folder " + own;
    std::fprintf(err, "lurovan-cli: looked for the dictionaries in %s; %s\n", here.c_str(),
                 elsewhere.c_str());
}

}  // namespace cli
