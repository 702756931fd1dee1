/*
 * Changes the working directory of the whole process, so relative paths used afterwards resolve in
 * the chosen folder. A named directory must exist already and is only entered; an empty name leads
 * to the user's folder, which is located, prepared and then entered, stopping at the first
 * failure.
 */
#include "phonewords-app/WorkFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <string>

#include "dictionary/DataLocator.h"
#include "dictionary/UserFolder.h"

using util::Status;

namespace phonewords::app {
namespace {

// The user's folder, made ready by the rules every front end shares.
Status EnterUserFolder() {
    std::string folder;
    if (Status found = dictionary::UserFolderPath(folder); !found.ok()) return found;
    const std::string shipped = dictionary::DataLocator::ForRunningProgram().DataDir();
    if (Status ready = dictionary::PrepareUserFolder(folder, shipped); !ready.ok()) return ready;
    if (::chdir(folder.c_str()) != 0) return Status::IoError("cannot work in " + folder);
    return Status::Ok();
}

}  // namespace

Status EnterWorkFolder(const QString& directory) {
    if (directory.isEmpty()) return EnterUserFolder();
    QFileInfo info(directory);
    // Keeps wrong input apart from a folder that exists but cannot be entered, which fails below
    // as an I/O error.
    if (!info.isDir())
        return Status::BadInput(QString("'%1' is not a directory").arg(directory).toStdString());
    if (!QDir::setCurrent(directory))
        return Status::IoError(QString("cannot work in '%1'").arg(directory).toStdString());
    return Status::Ok();
}

}  // namespace phonewords::app
