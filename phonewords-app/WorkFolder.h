#pragma once

// The folder whose dictionaries the program works on.

#include <QString>

namespace phonewords_app {

// Makes `directory` the working directory; when it is empty, the user's own
// folder, prepared as for the classic window. False with `error` set when
// that cannot be done.
bool EnterWorkFolder(const QString& directory, QString* error);

}  // namespace phonewords_app
