#pragma once

// The folder whose dictionaries the program works on.

#include <QString>

namespace phonewords_app {

// Makes `directory` the working directory. When it is empty, the user's own
// folder, made ready by the rules the launcher and `lurovan-cli --home`
// share (dictionary/UserFolder.h). False with `error` set, in one line, when
// that cannot be done.
bool EnterWorkFolder(const QString& directory, QString* error);

}  // namespace phonewords_app
