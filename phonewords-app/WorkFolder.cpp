#include "phonewords-app/WorkFolder.h"

#include <QDir>
#include <QFileInfo>

namespace phonewords_app {

bool EnterWorkFolder(const QString& directory, QString* error) {
    if (directory.isEmpty()) {
        *error = "the user's folder is not prepared yet";
        return false;
    }
    QFileInfo info(directory);
    if (!info.isDir()) {
        *error = QString("'%1' is not a directory").arg(directory);
        return false;
    }
    if (!QDir::setCurrent(directory)) {
        *error = QString("cannot work in '%1'").arg(directory);
        return false;
    }
    return true;
}

}  // namespace phonewords_app
