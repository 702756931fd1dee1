#!/usr/bin/env python3
"""Times the start of spell and read as whole processes, against decode 228
in the same run, for this lurovan-cli and one from before (--before); and
measures what a spell holds in memory: its peak resident size against the
mapped word index's size, and the proportional set size (PSS, from
/proc/PID/smaps_rollup) of each of ten spells running at once, whose
mapped index pages are shared.

Cases: a folder holding copies of the shipped dictionaries (the shipped
index is mapped), a folder whose dictionaries the user changed (the cached
index is mapped), and the first spell after such a change (the index is
made anew).

Writes OUT/STARTUP.md, OUT/results/startup.png and its data. Standard
library only; gnuplot for the plot when it is installed.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

NUMBER = "1-800-356-9377"
PHONEWORD = "1-800-FLOWERS"


# The processor time (user and system) of each run, by command: on a busy
# machine a run waits for a core, which its wall time shows and this does not.
CPU_SECONDS = {}


def run(command, cwd, env, stdin=subprocess.DEVNULL):
    start = time.perf_counter()
    child = subprocess.Popen(command, cwd=cwd, env=env, stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    err = child.stderr.read()
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        print(f"{' '.join(command)} failed ({code}): {err[:300]!r}", file=sys.stderr)
        sys.exit(3)
    CPU_SECONDS.setdefault(tuple(command), []).append(usage.ru_utime + usage.ru_stime)
    return seconds


def medians(commands, cwd, env, repetitions, before_each=None):
    """Median seconds of each command, the commands taking turns."""
    for command in commands:
        run(command, cwd, env)  # untimed, for the page cache
    times = [[] for _ in commands]
    for _ in range(repetitions):
        for k, command in enumerate(commands):
            if before_each:
                before_each()
            times[k].append(run(command, cwd, env))
    return [statistics.median(t) for t in times]


def peak_kib(peak_rss, command, cwd, env):
    path = os.path.join(cwd, ".peak")
    subprocess.run([peak_rss, path] + command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(path) as f:
        own, launcher = (int(x) for x in f.read().split())
    return max(own, launcher)


def rollup(pid):
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[2] == "kB":
                fields[parts[0].rstrip(":")] = int(parts[1])
    return fields


def parallel_pss(command, cwd, env, count=10):
    """Mean Rss and Pss in KiB of `count` spells of a batch, all holding
    their word data and waiting for input."""
    children = [subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                for _ in range(count)]
    # Each has its words once its file descriptors show the index or the
    # dictionaries closed; waiting for the slowest start is enough here.
    time.sleep(1.0)
    figures = [rollup(child.pid) for child in children]
    for child in children:
        child.stdin.close()
        child.wait()
    mean = lambda key: statistics.mean(f.get(key, 0) for f in figures)  # noqa: E731
    return mean("Rss"), mean("Pss"), mean("Pss_File"), mean("Pss_Anon")


def fmt_ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True, help="this lurovan-cli")
    parser.add_argument("--before", required=True, help="a lurovan-cli from before")
    parser.add_argument("--data", required=True, help="the folder of the shipped data")
    parser.add_argument("--peak-rss", required=True, help="bench/peak_rss.c, built")
    parser.add_argument("--out", required=True)
    parser.add_argument("--library", help="this lurovan-cli without its number plan file, "
                        "which places every number through the phone-number library")
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    reps = 9 if args.quick else 41
    out = os.path.abspath(args.out)
    args.peak_rss = os.path.abspath(args.peak_rss)
    programs = [("this tree", os.path.abspath(args.cli)), ("before", os.path.abspath(args.before))]
    if args.library:
        programs.append(("this tree, no number plan file", os.path.abspath(args.library)))
    work = os.path.join(out, "work", "startup")
    shutil.rmtree(work, ignore_errors=True)
    shipped, changed, cache = (os.path.join(work, name) for name in ("shipped", "changed", "cache"))
    for folder in (shipped, changed, cache):
        os.makedirs(folder)
    for n in range(1, 11):
        for folder in (shipped, changed):
            shutil.copyfile(os.path.join(args.data, f"dict{n}.dat"),
                            os.path.join(folder, f"dict{n}.dat"))
    with open(os.path.join(changed, "dict7.dat"), "a") as f:
        f.write("\nlurovan")
    env = dict(os.environ, XDG_CACHE_HOME=cache, LC_ALL="en_US.UTF-8")
    os.makedirs(os.path.join(out, "results"), exist_ok=True)

    cases = [("spell " + NUMBER, ["spell", NUMBER]),
             ("spell --spell-all " + NUMBER, ["spell", "--spell-all", NUMBER]),
             ("read " + PHONEWORD, ["read", PHONEWORD]),
             ("decode 228", ["decode", "228"])]
    lines = ["# Start-up of spell and read: measured figures", "",
             "Measured with `bench/startup.py` (which `bench/startup.sh` runs) on "
             f"{time.strftime('%Y-%m-%d')}, "
             f"{os.cpu_count()} cores; whole processes, medians of {reps}, the programs "
             "and commands taking turns; LC_ALL=en_US.UTF-8. \"before\" is "
             f"`{os.path.relpath(programs[1][1])}`, the lurovan-cli of the commit just "
             "before the mapped word index."
             + (" \"no number plan file\" is this tree's lurovan-cli, helpers and number plan module alone in "
                "a folder, without the number plan file: every number is placed through the "
                "phone-number library." if args.library else ""), ""]
    load_before = os.getloadavg()[0]
    rows = {}
    cpu_rows = []
    for label, folder in (("copies of the shipped dictionaries", shipped),
                          ("a word added to the dictionaries", changed)):
        commands = [[program] + case for _, program in programs for _, case in cases]
        CPU_SECONDS.clear()
        times = medians(commands, folder, env, reps)
        if not cpu_rows:
            for c, (name, _) in enumerate(cases):
                cpu = [statistics.median(CPU_SECONDS[tuple(commands[p * len(cases) + c])])
                       for p in range(len(programs))]
                cpu_rows.append(f"| `{name}` | " + " | ".join(fmt_ms(t) for t in cpu) + " |")
        lines += [f"## In a folder of {label}", "",
                  "| command | " + " | ".join(name for name, _ in programs) + " |",
                  "|---|" + "---|" * len(programs)]
        for c, (name, _) in enumerate(cases):
            row = [times[p * len(cases) + c] for p in range(len(programs))]
            rows.setdefault(name, row)
            lines.append(f"| `{name}` | " + " | ".join(fmt_ms(t) for t in row) + " |")
        lines.append("")

    lines[2] += (f" The machine's load average (one minute) was {load_before:.1f} as the timed "
                 f"runs began and {os.getloadavg()[0]:.1f} as they ended.")
    lines += ["## Processor time, copies of the shipped dictionaries", "",
              "The same runs as the first table: the median of each process's user and "
              "system time, which leaves out the time it waited for a core.", "",
              "| command | " + " | ".join(name for name, _ in programs) + " |",
              "|---|" + "---|" * len(programs)] + cpu_rows + [""]

    # The first spell after a change makes the cached index anew.
    cli = programs[0][1]
    touch = lambda: os.utime(os.path.join(changed, "dict7.dat"))  # noqa: E731
    first, = medians([[cli, "spell", NUMBER]], changed, env, max(5, reps // 4), touch)
    # The same data built in every process: no index beside it, no cache.
    plain = os.path.join(work, "plain-data")
    os.makedirs(plain)
    for name in os.listdir(args.data):
        if not name.startswith("dict") and name != "words.idx":
            shutil.copyfile(os.path.join(args.data, name), os.path.join(plain, name))
    unindexed_env = dict(env, XDG_CACHE_HOME="/dev/null", LUROVAN_DATA_DIR=plain)
    unindexed, unindexed_all = medians([[cli, "spell", NUMBER], [cli, "spell", "--spell-all", NUMBER]],
                                       changed, unindexed_env, max(5, reps // 4))
    lines += ["## The first spell after a dictionary changed", "",
              f"`spell {NUMBER}` with the dictionary touched before each run, so that the "
              f"cached index is made anew and written: {fmt_ms(first)}. Without any index "
              "(none beside the data, the cache folder unwritable), this tree builds the "
              f"word data in every process: `spell {NUMBER}` {fmt_ms(unindexed)}, "
              f"`spell --spell-all {NUMBER}` {fmt_ms(unindexed_all)}.", ""]

    index = os.path.join(args.data, "words.idx")
    index_kib = os.path.getsize(index) / 1024 if os.path.exists(index) else 0
    decode_peak = peak_kib(args.peak_rss, [cli, "decode", "228"], shipped, env)
    lines += ["## Memory", "",
              f"The shipped word index is {index_kib / 1024:.1f} MiB; a `decode 228` of this "
              f"tree peaks at {decode_peak / 1024:.1f} MiB resident.", "",
              "With the prefix kept, this tree's spell places the number from the mapped "
              "number plan file, without the phone-number library (which the other programs "
              "load); with --spell-all it holds only the word data.", "",
              "| lurovan-cli | spell | peak resident, one spell | ten spells at once: Rss each | "
              "Pss each | of it file pages | of it private memory |",
              "|---|---|---|---|---|---|---|"]
    for name, program in programs:
        for options in ([], ["--spell-all"]):
            peak = peak_kib(args.peak_rss, [program, "spell"] + options + [NUMBER], shipped, env)
            rss, pss, pss_file, pss_anon = parallel_pss([program, "spell"] + options + ["-"],
                                                        shipped, env)
            lines.append(f"| {name} | {' '.join(options) or 'prefix kept'} | "
                         f"{peak / 1024:.1f} MiB | {rss / 1024:.1f} MiB | "
                         f"{pss / 1024:.1f} MiB | {pss_file / 1024:.1f} MiB | "
                         f"{pss_anon / 1024:.1f} MiB |")
    lines.append("")

    spell, read = rows["spell " + NUMBER][0], rows["read " + PHONEWORD][0]
    goals = [(f"`spell {NUMBER}` ≤ 5 ms", spell <= 0.005, fmt_ms(spell)),
             (f"`read {PHONEWORD}` ≤ 3 ms", read <= 0.003, fmt_ms(read))]
    lines += ["## Goals (this tree, copies of the shipped dictionaries)", "",
              "| goal | met | figure |", "|---|---|---|"]
    lines += [f"| {text} | {'yes' if ok else 'NO'} | {figure} |" for text, ok, figure in goals]
    lines.append("")

    data_path = os.path.join(out, "results", "startup.dat")
    with open(data_path, "w") as f:
        f.write("# command\t" + "\t".join(name.replace(" ", "_") for name, _ in programs) + "\n")
        for name, row in rows.items():
            label = name.replace(" " + NUMBER, "").replace(" " + PHONEWORD, "")
            f.write(f"\"{label}\"\t" + "\t".join(f"{t * 1000:.3f}" for t in row) + "\n")
    if shutil.which("gnuplot"):
        here = os.path.dirname(os.path.abspath(__file__))
        titles = " ".join(f'"{name}"' for name, _ in programs)
        subprocess.run(["gnuplot", "-e", f"data='{data_path}'; output='"
                        f"{os.path.join(out, 'results', 'startup.png')}'; titles='{titles}'",
                        os.path.join(here, "startup.gp")], check=True)
        lines += ["![start-up](results/startup.png)", ""]
    with open(os.path.join(out, "STARTUP.md"), "w") as f:
        f.write("\n".join(lines))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
