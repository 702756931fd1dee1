/* Runs a command and writes its peak resident size in KiB to FILE, followed
 * by this launcher's own. The peak the kernel keeps for a child also counts
 * the process it was forked from, up to the exec: a child of the Python
 * script would show the script's 13 MiB whatever it used itself. Launched
 * from here instead, the figure is the command's own whenever it exceeds the
 * launcher's, the second number.
 *
 * usage: peak_rss FILE COMMAND [ARG...]   (exits with the command's status)
 */
#define _DEFAULT_SOURCE
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: peak_rss FILE COMMAND [ARG...]\n");
        return 2;
    }
    pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 2;
    }
    if (child == 0) {
        execv(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) {
        perror("wait4");
        return 2;
    }
    /* The launcher's own peak since its exec; its getrusage figure would
     * count its parent's too. */
    long self_kib = -1;
    FILE* status_file = fopen("/proc/self/status", "r");
    if (status_file) {
        char line[256];
        while (fgets(line, sizeof line, status_file))
            if (sscanf(line, "VmHWM: %ld kB", &self_kib) == 1) break;
        fclose(status_file);
    }
    FILE* out = fopen(argv[1], "w");
    if (!out || fprintf(out, "%ld %ld\n", usage.ru_maxrss, self_kib) < 0 || fclose(out) != 0) {
        perror(argv[1]);
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
