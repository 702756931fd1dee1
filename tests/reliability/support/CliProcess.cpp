#include "tests/reliability/support/CliProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace reliability {
namespace {

std::string ReadAll(int fd) {
    std::string text;
    if (::lseek(fd, 0, SEEK_SET) < 0) return text;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

CliRun RunCli(const std::string& dir, const std::vector<std::string>& args,
              const CliOptions& options) {
    CliRun run;
    int out = options.stdoutPath.empty()
                  ? ::memfd_create("lurovan-out", MFD_CLOEXEC)
                  : ::open(options.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC);
    int err = ::memfd_create("lurovan-err", MFD_CLOEXEC);
    int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || err < 0 || in < 0) {
        run.err = "cannot set up the child's streams";
        return run;
    }
    std::vector<char*> argv;
    std::string program = LUROVAN_CLI_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    int status = 0;
    rusage usage {};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeLimitSeconds);
    for (;;) {
        pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0) {
            run.err = "wait4 failed";
            return run;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakRssKiB = usage.ru_maxrss;
    if (options.stdoutPath.empty()) run.out = ReadAll(out);
    run.err = ReadAll(err);
    ::close(out);
    ::close(err);
    ::close(in);
    return run;
}

}  // namespace reliability
