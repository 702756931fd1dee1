// The program installed as `lurovan`: gets the user's own folder of
// dictionaries ready (dictionary/UserFolder.h) and starts the window
// program there. The window program works on the dictionaries in its
// current directory and reads no settings. Arguments are not passed on; the
// window takes none. The program is found from where this program lies,
// the shipped dictionaries as every front end finds them
// (dictionary/DataLocator.h), so an install can move.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "dictionary/DataLocator.h"
#include "dictionary/UserFolder.h"

using util::Status;

namespace {

int Die(const std::string& message) {
    std::fprintf(stderr, "lurovan: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main() {
    const std::string here = dictionary::RunningProgramDir();
    const std::string program = here + "/" LUROVAN_LAUNCHER_TO_PROGRAM;
    const std::string shipped = dictionary::DataLocator::ForRunningProgram().DataDir();

    std::string folder;
    if (Status found = dictionary::UserFolderPath(folder); !found.ok()) return Die(found.message());
    if (Status ready = dictionary::PrepareUserFolder(folder, shipped); !ready.ok())
        return Die(ready.message());
    if (::chdir(folder.c_str()) != 0) return Die("cannot work in " + folder);

    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    return Die("cannot start " + program + ": " + std::strerror(errno));
}
