/*
 * Runs a program as a child process with the streams, folder and environment that CliOptions ask
 * for, and turns what it leaves into a CliRun. Start opens the streams, Spawn forks and puts them
 * in place, and WaitCli reaps the child, then reads and closes its memory files. Captured output
 * goes to memory files rather than pipes, so the child cannot block on a full pipe while the test
 * waits. A started child has to reach WaitCli, which frees its descriptors.
 */
#include "tests/support/CliProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "dictionary/UserFolder.h"

namespace support_test {
namespace {

std::string ReadAll(int fd) {
    std::string text;
    // The child's copy of the descriptor shares this offset and leaves it after its last write, so
    // without the seek nothing would be read.
    if (::lseek(fd, 0, SEEK_SET) < 0) return text;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// The test's environment with LC_ALL and the additions of `options` set.
std::vector<std::string> ChildEnvironment(const CliOptions& options) {
    std::vector<std::string> settings;
    if (!options.locale.empty()) settings.push_back("LC_ALL=" + options.locale);
    settings.insert(settings.end(), options.environment.begin(), options.environment.end());
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
    for (const std::string& setting : settings) {
        // The '=' stays in the name, so LC_ALL=C drops an inherited LC_ALL=de but not LC_ALLOW=1.
        // Dropping before adding leaves the later of two settings of one name.
        const std::string name = setting.substr(0, setting.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
        env.push_back(setting);
    }
    return env;
}

// The pointers lead into the strings of `words`, which must outlive them unchanged; execve needs
// the null at the end.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Makes `fd` the child's descriptor `target`, open across exec. dup2 onto
// itself would leave close-on-exec set, so a descriptor already in place
// only has that cleared.
bool Place(int fd, int target) {
    return fd == target ? ::fcntl(fd, F_SETFD, 0) == 0 : ::dup2(fd, target) >= 0;
}

// Forks and runs `words` in `dir` with the streams given; -1 for `out`
// leaves descriptor 1 closed. `peak` (or -1) becomes descriptor 3.
pid_t Spawn(const std::string& dir, std::vector<std::string> words, int in, int out, int err,
            int peak, const CliOptions& options) {
    // The lists are built before the fork: had another thread held the allocator's lock at that
    // moment, allocating in the child could hang.
    std::vector<std::string> env = ChildEnvironment(options);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = ::fork();
    if (pid == 0) {
        // A group of its own lets Wait kill the program under the probe along with the probe.
        // Status 126 means the set-up failed, 127 that exec did.
        if (::setpgid(0, 0) != 0 || ::chdir(dir.c_str()) != 0 || !Place(in, 0)) ::_exit(126);
        if (out >= 0 ? !Place(out, 1) : ::close(1) != 0) ::_exit(126);
        if (!Place(err, 2)) ::_exit(126);
        // Descriptor 3 comes last because another stream may still sit there: with `out` at 3,
        // placing `peak` first would overwrite it before it reached 1.
        if (peak >= 0 && !Place(peak, 3)) ::_exit(126);
        // The test's own handlers and blocked signals are not the program's.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // exec resets caught signals by itself but leaves ignored ones ignored, and it keeps the
        // blocked mask.
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(sig, SIG_DFL);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for `pid`, killing its group after `limitSeconds`.
int Wait(pid_t pid, int limitSeconds, bool* timedOut) {
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            *timedOut = true;
            // A child ended by the SIGKILL gives 128 + 9 = 137 below.
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// -1 stands for a closed descriptor 1 as well as a failed open; Start tells them apart by
// `closedStdout`. The file at `stdoutPath` has to exist, as O_CREAT is not given.
int StdoutFor(const CliOptions& options) {
    if (options.closedStdout) return -1;
    return options.stdoutPath.empty() ? ::memfd_create("lurovan-out", MFD_CLOEXEC)
                                      : ::open(options.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC);
}

// Standard input as `options` ask: a copy of their descriptor, their text,
// their file, or /dev/null.
int StdinFor(const CliOptions& options) {
    if (options.stdinFd >= 0) return ::fcntl(options.stdinFd, F_DUPFD_CLOEXEC, 0);
    if (!options.inputPath.empty()) return ::open(options.inputPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (options.input.empty()) return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // The whole text is written before the child exists, which would block on a pipe once its
    // capacity was reached. The child reads from the shared offset, hence the seek back to 0.
    const int fd = ::memfd_create("lurovan-in", MFD_CLOEXEC);
    if (fd < 0) return -1;
    const std::string& text = options.input;
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Starts `words` in `dir` as StartCli does; `peak` (or -1) becomes the
// child's descriptor 3. A child that could not be given its streams has pid
// -1.
CliChild Start(const std::string& dir, const std::vector<std::string>& words,
               const CliOptions& options, int peak) {
    CliChild child;
    child.captureOut = options.stdoutPath.empty() && options.stdoutFd < 0 && !options.closedStdout;
    // A descriptor the test gave stays the test's: the child gets a copy.
    child.out = options.stdoutFd >= 0 ? -1 : StdoutFor(options);
    const int out = options.stdoutFd >= 0 ? options.stdoutFd : child.out;
    if (!options.mergeStderr) child.err = ::memfd_create("lurovan-err", MFD_CLOEXEC);
    const int err = options.mergeStderr ? out : child.err;
    const int in = StdinFor(options);
    // Merging standard error into a closed standard output leaves `err` at -1 and ends here too.
    // WaitCli closes `child.out` and `child.err`, but `in` is not kept in CliChild.
    if ((out < 0 && !options.closedStdout) || err < 0 || in < 0) {
        if (in >= 0) ::close(in);
        return child;
    }
    child.pid = Spawn(dir, words, in, out, err, peak, options);
    ::close(in);
    return child;
}

std::vector<std::string> Words(std::vector<std::string> program,
                               const std::vector<std::string>& args) {
    program.insert(program.end(), args.begin(), args.end());
    return program;
}

}  // namespace

std::string WithFolderHints(const std::string& err, const std::string& dir) {
    char resolved[PATH_MAX];
    const std::string folder = ::realpath(dir.c_str(), resolved) ? resolved : dir;
    std::string own;
    const bool known = dictionary::UserFolderPath(own).ok();
    std::string hint =
        "lurovan-cli: looked for the dictionaries in " + folder + "; -C DIR looks in DIR";
    if (known && own != folder) hint += ", --home in your own folder " + own;
    const std::string missing = "Missing Dictionary Files\n";
    std::string out;
    for (std::size_t at = 0; at < err.size();) {
        std::size_t end = err.find('\n', at);
        // Each step takes one line with its '\n', or the rest if there is none. In "a\nMissing
        // Dictionary Files\n" the steps are 0 to 2 and 2 to 27, and the second gets the hint.
        end = end == std::string::npos ? err.size() : end + 1;
        out += err.substr(at, end - at);
        if (err.compare(at, end - at, missing) == 0) out += hint + "\n";
        at = end;
    }
    return out;
}

CliRun RunCli(const std::string& dir, const std::vector<std::string>& args,
              const CliOptions& options) {
    if (!options.measurePeakMemory) {
        CliChild child = StartCli(dir, args, options);
        return WaitCli(child, options.timeLimitSeconds);
    }
    // The probe runs the program and reports its peak memory on descriptor 3.
    const int peak = ::memfd_create("lurovan-peak", MFD_CLOEXEC);
    if (peak < 0) {
        CliRun run;
        run.err = "cannot set up the child's streams";
        return run;
    }
    CliChild child = Start(dir, Words({LUROVAN_PROBE_PATH, LUROVAN_CLI_PATH}, args), options, peak);
    CliRun run = WaitCli(child, options.timeLimitSeconds);
    // The probe has ended by now; if it was killed before writing its figure, the text is empty
    // and atol gives 0.
    run.peakRssKiB = std::atol(ReadAll(peak).c_str());
    ::close(peak);
    return run;
}

CliChild StartCli(const std::string& dir, const std::vector<std::string>& args,
                  const CliOptions& options) {
    return Start(dir, Words({options.program.empty() ? LUROVAN_CLI_PATH : options.program}, args),
                 options, -1);
}

CliRun WaitCli(CliChild& child, int timeLimitSeconds) {
    CliRun run;
    if (child.pid < 0) {
        run.err = "cannot set up the child's streams";
    } else {
        run.status = Wait(child.pid, timeLimitSeconds, &run.timedOut);
        if (run.status < 0) {
            run.err = "waitpid failed";
        } else {
            if (child.captureOut && child.out >= 0) run.out = ReadAll(child.out);
            if (child.err >= 0) run.err = ReadAll(child.err);
        }
    }
    if (child.out >= 0) ::close(child.out);
    if (child.err >= 0) ::close(child.err);
    // With pid and descriptors back at -1, a second call reports a set-up failure instead of
    // closing numbers that may belong to other files by then.
    child = CliChild{};
    return run;
}

}  // namespace support_test
