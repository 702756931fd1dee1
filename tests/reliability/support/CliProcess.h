#pragma once

#include <string>
#include <vector>

namespace reliability {

// What one run of the real lurovan-cli left behind.
struct CliRun {
    int status = -1;        // exit status; 128 + signal when killed
    bool timedOut = false;  // killed after the time limit
    std::string out, err;   // standard output and standard error, whole
    long peakRssKiB = 0;    // the program's own peak resident memory
};

struct CliOptions {
    std::string stdoutPath;  // write standard output here instead of capturing it
    int timeLimitSeconds = 120;
};

// Runs lurovan-cli with `args` in the directory `dir`, standard input from
// /dev/null, and waits for it. A run that outlives the limit is killed.
CliRun RunCli(const std::string& dir, const std::vector<std::string>& args,
              const CliOptions& options = {});

}  // namespace reliability
