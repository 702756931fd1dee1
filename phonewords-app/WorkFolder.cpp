#include "phonewords-app/WorkFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <optional>
#include <string>

#include "dictionary/UserFolder.h"
#include "phonewords/WordData.h"

namespace phonewords_app {
namespace {

// The user's folder, made ready by the rules every front end shares; the
// shipped dictionaries lie beside the word data.
Status EnterUserFolder() {
    std::string folder;
    if (Status found = dictionary::UserFolderPath(folder); !found.ok()) return found;
    std::optional<phonewords::WordDataFiles> data =
        phonewords::FindWordDataFiles(dictionary::RunningProgramDir());
    const std::string shipped =
        data ? std::filesystem::path(data->commonness).parent_path().string() : std::string();
    if (Status ready = dictionary::PrepareUserFolder(folder, shipped); !ready.ok()) return ready;
    if (::chdir(folder.c_str()) != 0) return Status::IoError("cannot work in " + folder);
    return Status::Ok();
}

}  // namespace

Status EnterWorkFolder(const QString& directory) {
    if (directory.isEmpty()) return EnterUserFolder();
    QFileInfo info(directory);
    if (!info.isDir())
        return Status::BadInput(QString("'%1' is not a directory").arg(directory).toStdString());
    if (!QDir::setCurrent(directory))
        return Status::IoError(QString("cannot work in '%1'").arg(directory).toStdString());
    return Status::Ok();
}

}  // namespace phonewords_app
