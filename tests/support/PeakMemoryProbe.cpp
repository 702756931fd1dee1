// peak_memory_probe PROGRAM ARGS...: runs PROGRAM and exits with its exit
// status (128 + the signal if it was killed), writing its peak resident
// memory in KiB to descriptor 3.
//
// A child's peak counts the memory of the process it was forked from, so a
// test that measures a program forks this small probe, which forks the
// program: the figure is then the program's own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 125;
    pid_t pid = ::fork();
    if (pid < 0) return 125;
    if (pid == 0) {
        ::close(3);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return 125;
    std::string peak = std::to_string(usage.ru_maxrss) + "\n";
    if (::write(3, peak.data(), peak.size()) < 0) {
        // No descriptor 3: the caller does not want the figure.
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
