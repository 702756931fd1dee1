#include <clocale>

#include "cli/CommandLine.h"
#include "platform/WorkFiles.h"

using cli::RunCommandLine;

int main(int argc, char** argv) {
    // Arguments come, and output goes, in the locale's character set.
    std::setlocale(LC_CTYPE, "");
    // Interrupted, or with no reader left for its output, a command removes
    // its work files and ends quietly.
    platform::RemoveWorkFilesOnSignals(true);
    return RunCommandLine(argc, argv, stdout, stderr);
}
