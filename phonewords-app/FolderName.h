#pragma once

// A path as people write it in a message: under the home folder with "~"
// ("~/.config/Lurovan"), else as it is, in the platform's separators.

#include <QString>

namespace phonewords::app {

QString FolderName(const QString& path);

}  // namespace phonewords::app
