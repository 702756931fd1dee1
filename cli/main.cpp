#include <clocale>

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    // Arguments come, and output goes, in the locale's character set.
    std::setlocale(LC_CTYPE, "");
    return RunCommandLine(argc, argv, stdout, stderr);
}
