#pragma once

// lurovan-cli run in the test's own process, on its working directory:
// RunCommandLine called directly, so that a test can see what several runs
// leave in one process (state kept between calls, the locks and files it
// holds) and fake the faults of the calls it makes. A test of the program
// as a separate process, its streams, environment and exit, runs it with
// tests/support/CliProcess instead.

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
