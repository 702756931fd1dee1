/*
 * Runs the command line in this process with temporary files for its output streams, and returns
 * its status and what they hold.
 */
#include "tests/cli/RunCli.h"

#include <cstdio>

#include "cli/CommandLine.h"
#include "tests/support/WorkDir.h"

using cli::RunCommandLine;

namespace cli_test {

CliRun RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "lurovan-cli");
    std::vector<const char*> argv;
    // The pointers borrow from args, which must not change after this.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, support_test::DrainStream(out), support_test::DrainStream(err)};
}

}  // namespace cli_test
