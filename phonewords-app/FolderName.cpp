/*
 * Shortens a path in the home folder for display.
 */
#include "phonewords-app/FolderName.h"

#include <QDir>

namespace phonewords::app {

QString FolderName(const QString& path) {
    const QString home = QDir::homePath();
    if (path == home) return "~";
    // The added '/' keeps "/home/u2" from matching a home of "/home/u".
    if (home != "/" && path.startsWith(home + '/'))
        return "~" + QDir::toNativeSeparators(path.mid(home.size()));
    return QDir::toNativeSeparators(path);
}

}  // namespace phonewords::app
