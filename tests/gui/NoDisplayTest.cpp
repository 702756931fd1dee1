// The window program started where no window can be shown: one line on
// standard error and status 1, not the toolkit's abort.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    int status = -1;
    std::string err;
};

// Runs the program with `environment` ("VAR=VALUE ...", after the display
// variables are removed), standard output to /dev/null.
ProgramRun RunProgram(const std::string& environment) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment +
                          " '" LUROVAN_WINDOW_PATH "' 2>&1 >/dev/null </dev/null";
    ProgramRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.err.append(buffer, got);
    }
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(NoDisplayTest, OneLineAndStatusOne) {
    struct Case {
        std::string environment;
        std::string err;
    };
    const Case cases[] = {
        {"", "lurovan: cannot open the window: no display (DISPLAY is not set)\n"},
        {"DISPLAY=:97", "lurovan: cannot open the window: the display ':97' cannot be reached\n"},
        {"QT_QPA_PLATFORM=nonesuch",
         "lurovan: cannot open the window: the platform 'nonesuch' does not start\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = RunProgram(c.environment);
        EXPECT_EQ(run.status, 1) << c.environment;
        EXPECT_EQ(run.err, c.err) << c.environment;
    }
}

}  // namespace
