#pragma once

// Where the installed or built program's own files lie: the shipped
// dictionaries and word data (commonness, phrase and frequency files, the
// list of offensive words), all in one data folder, and the phoneword
// helper. Every front end finds them here, so that a folder that serves one
// serves all.
//
// The data folder is LUROVAN_DATA_DIR when that is set and not empty, taken
// as it is; otherwise the first that exists of share/lurovan beside the
// bin/ or libexec/lurovan/ folder the program is installed in, or the build
// tree's dictionaries/ folder beside the folder of a built program.

#include <string>
#include <string_view>
#include <vector>

#include "util/Status.h"

namespace dictionary {

// The folder the running program lies in (from /proc/self/exe).
std::string RunningProgramDir();

class DataLocator {
  public:
    // For the running program, with LUROVAN_DATA_DIR.
    static DataLocator ForRunningProgram();

    // For a program lying in `programDir`; `dataDir`, when not empty, is the
    // data folder, taken as it is.
    explicit DataLocator(std::string programDir, std::string dataDir = {});

    // The data folder. When none of the folders looked in exists, the first
    // of them (an installed program's), so that a message can name it.
    const std::string& DataDir() const { return dataDir_; }

    // Sets `path` to the data file `name`; fails with kNotFound, naming the
    // file and the data folder, when it is not there.
    util::Status DataFile(std::string_view name, std::string& path) const;

    // Sets `path` to the helper program `name`: beside the program (the
    // build tree) or in the installed helper folder (libexec/lurovan);
    // LUROVAN_PHONEWORD_HELPER, when set, names it instead. Fails with
    // kNotFound, naming the folder.
    util::Status HelperFile(std::string_view name, std::string& path) const;

  private:
    std::string programDir_;
    std::string dataDir_;
};

}  // namespace dictionary
