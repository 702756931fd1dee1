/*
 * Runs the command-line program under a probe in a child process and gathers its exit status,
 * output and peak memory. The streams go to memory files, not pipes, so the child never blocks on
 * a full pipe and the parent can read them after it has ended. The parent polls for that end and
 * kills the child's whole process group at the deadline.
 */
#include "tests/reliability/support/CliProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace reliability {
namespace {

std::string ReadAll(int fd) {
    std::string text;
    // The child wrote through a copy of this descriptor and the two share one offset, which now
    // stands at the end of the text.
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
    // A given path is opened without O_CREAT, so it must exist already, and run.out then stays
    // empty.
    int out = options.stdoutPath.empty() ? ::memfd_create("lurovan-out", MFD_CLOEXEC)
                                         : ::open(options.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC);
    int err = ::memfd_create("lurovan-err", MFD_CLOEXEC);
    int peak = ::memfd_create("lurovan-peak", MFD_CLOEXEC);
    int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || err < 0 || peak < 0 || in < 0) {
        run.err = "cannot set up the child's streams";
        return run;
    }
    // The probe runs the program and reports its peak memory on descriptor 3.
    std::vector<std::string> words = {LUROVAN_PROBE_PATH, LUROVAN_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of words, which must not change until the exec.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid == 0) {
        // A process group of its own lets the kill below reach the probe and the program it
        // starts. The copies made by dup2 stay open across the exec, while the close-on-exec
        // originals do not.
        if (::setpgid(0, 0) != 0 || ::chdir(dir.c_str()) != 0 || ::dup2(in, 0) < 0 ||
            ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(peak, 3) < 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    int status = 0;
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.timeLimitSeconds);
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) {
            run.err = "waitpid failed";
            return run;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A run killed at the deadline by SIGKILL, signal 9, gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakRssKiB = std::atol(ReadAll(peak).c_str());
    if (options.stdoutPath.empty()) run.out = ReadAll(out);
    run.err = ReadAll(err);
    ::close(out);
    ::close(err);
    ::close(peak);
    ::close(in);
    return run;
}

}  // namespace reliability
