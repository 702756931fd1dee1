#pragma once

// The folder whose dictionaries the program works on.

#include <QString>

#include "util/Status.h"

namespace phonewords::app {

// Makes `directory` the working directory. When it is empty, the user's own
// folder, made ready by the rules the launcher and `lurovan-cli --home`
// share (dictionary/UserFolder.h). Fails, with a one-line message, with
// kBadInput when `directory` is not a folder, kNotFound when the user's
// folder or the shipped dictionaries cannot be found, kIoError when the
// folder cannot be made ready or worked in.
util::Status EnterWorkFolder(const QString& directory);

}  // namespace phonewords::app
