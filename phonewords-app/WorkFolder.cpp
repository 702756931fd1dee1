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

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The user's folder, made ready by the rules every front end shares; the
// shipped dictionaries lie beside the word data.
bool EnterUserFolder(QString* error) {
    std::string problem;
    const std::optional<std::string> folder = dictionary::UserFolderPath(&problem);
    std::optional<phonewords::WordDataFiles> data =
        phonewords::FindWordDataFiles(dictionary::RunningProgramDir());
    const std::string shipped =
        data ? std::filesystem::path(data->commonness).parent_path().string() : std::string();
    if (!folder || !dictionary::PrepareUserFolder(*folder, shipped, &problem)) {
        *error = Text(problem);
        return false;
    }
    if (::chdir(folder->c_str()) != 0) {
        *error = QString("cannot work in %1").arg(Text(*folder));
        return false;
    }
    return true;
}

}  // namespace

bool EnterWorkFolder(const QString& directory, QString* error) {
    if (directory.isEmpty()) return EnterUserFolder(error);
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
