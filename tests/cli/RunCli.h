#pragma once

// lurovan-cli run in the test's own process, on its working directory.

#include <string>
#include <vector>

namespace cli_test {

struct CliRun {
    int status;
    std::string out, err;
};

// Runs the command line "lurovan-cli ARGS..." and collects its exit status,
// standard output and standard error.
CliRun RunCli(std::vector<std::string> args);

}  // namespace cli_test
