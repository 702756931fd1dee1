#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace support_test {

// The one way tests run the real lurovan-cli as a process of its own: a
// fork and exec with the streams, folder and environment each test asks
// for, no shell in between. (tests/cli/RunCli calls the command line in the
// test's own process instead, for what a run leaves in that process.)

// What one run of the real lurovan-cli left behind.
struct CliRun {
    int status = -1;        // exit status; 128 + signal when killed
    bool timedOut = false;  // killed after the time limit
    std::string out, err;   // standard output and standard error, whole
    long peakRssKiB = 0;    // the program's own peak resident memory, when measured
};

struct CliOptions {
    std::string stdoutPath{};  // write standard output here instead of capturing it
    int timeLimitSeconds = 120;
    bool closedStdout = false;  // start it with descriptor 1 closed
    // The child's LC_ALL: each byte is one character unless a test asks for
    // another locale (empty: the test's own environment decides).
    std::string locale = "C";
    // Write standard output to this descriptor instead (StartCli leaves the
    // test's own copy to the test).
    int stdoutFd = -1;
    // Read standard input from this descriptor instead of /dev/null (the
    // child gets a copy; the test keeps its own).
    int stdinFd = -1;
    // Standard input from this text, or from this file, instead of /dev/null.
    std::string input{};
    std::string inputPath{};
    // "NAME=VALUE" entries set in the child's environment, in order, after
    // LC_ALL: a later one replaces an earlier one of the same name.
    std::vector<std::string> environment{};
    // Standard error goes where standard output goes (`err` stays empty).
    bool mergeStderr = false;
    // Run it under a small probe that reports its peak memory in `peakRssKiB`.
    bool measurePeakMemory = false;
    // Run this program instead of lurovan-cli (StartCli and RunCli without
    // the probe).
    std::string program{};
};

// `err`, the standard error a run in `dir` is expected to leave, with the
// line lurovan-cli adds after each "Missing Dictionary Files": where it
// looked for the dictionaries and how to look elsewhere.
std::string WithFolderHints(const std::string& err, const std::string& dir);

// Runs lurovan-cli with `args` in the directory `dir`, standard input from
// /dev/null unless `options` say otherwise, and waits for it. A run that
// outlives the limit is killed.
CliRun RunCli(const std::string& dir, const std::vector<std::string>& args,
              const CliOptions& options = {});

// A lurovan-cli started and not yet waited for: `pid` is the program's own,
// so signals reach it directly.
struct CliChild {
    pid_t pid = -1;
    int out = -1, err = -1;  // memory files holding its streams
    bool captureOut = true;
};

CliChild StartCli(const std::string& dir, const std::vector<std::string>& args,
                  const CliOptions& options = {});
// Waits for it (killing it after the time limit) and collects what it left.
CliRun WaitCli(CliChild& child, int timeLimitSeconds = 120);

}  // namespace support_test
