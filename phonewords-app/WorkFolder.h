#pragma once

// The folder whose dictionaries the program works on.

#include <QString>

namespace phonewords_app {

// Makes `directory` the working directory. When it is empty, the user's own
// folder, made ready by the rules of the classic window's launcher: the
// folder $XDG_DATA_HOME/lurovan (~/.local/share/lurovan when XDG_DATA_HOME
// is unset or relative) is created for the user alone if need be, must be
// writable, and gets a copy of each shipped dictionary it has no file of
// (in any case of A-Z) yet; a dictionary already there is never replaced.
// False with `error` set when that cannot be done.
bool EnterWorkFolder(const QString& directory, QString* error);

}  // namespace phonewords_app
