#!/usr/bin/env python3
"""What placing numbers costs a batch: spell with the prefix kept against --spell-all.

Spells a batch of random toll-free numbers (1-800 and seven digits of 2 to
9, so that every number has spellings) through standard input with
`spell --top 1`, once with the country and area code kept (the default,
which places every number) and once with --spell-all (which places none),
on one core (pinned as `taskset -c` pins) and on all the cores this run may
use, for this build's lurovan-cli and an older one. Each program runs in a
temporary folder of its own holding copies of its build's dictionaries.
The figures are whole processes, medians of the runs, divided by the
numbers in the batch. With --in-process, also the figures of
placement-benchmark (bench/CMakeLists.txt): a number placed alone, asked of
the library and from its plan, toll-free and local, on 1 to 8 threads. Writes them to
bench/PLACEMENT.md (--out elsewhere). Standard library only.

    bench/placement.py [--new CLI] [--old CLI] [--count N] [--runs N] [--out MD]
                       [--in-process PLACEMENT-BENCHMARK]
"""
import argparse
import glob
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from build_tree import dictionaries_of

HERE = os.path.dirname(os.path.abspath(__file__))
CORES = sorted(os.sched_getaffinity(0))


def seconds(command, cwd, stdin_path, one_core):
    with open(stdin_path, "rb") as stdin:
        start = time.perf_counter()
        done = subprocess.run(command, cwd=cwd, stdin=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE,
                              preexec_fn=(lambda: os.sched_setaffinity(0, {CORES[0]}))
                              if one_core else None)
        elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}): {done.stderr[:300]!r}")
    return elapsed


def measure(cli, numbers_path, count, runs):
    """Per-number µs of each case, and the ms of a batch of one number, for one program."""
    figures = {}
    with tempfile.TemporaryDirectory(prefix="lurovan-placement-") as work:
        for path in glob.glob(os.path.join(dictionaries_of(cli), "dict*.dat")):
            shutil.copyfile(path, os.path.join(work, os.path.basename(path)))
        one_path = os.path.join(work, "one.txt")
        with open(numbers_path) as numbers, open(one_path, "w") as one:
            one.write(numbers.readline())
        command = [cli, "spell", "--top", "1", "-"]
        seconds(command, work, one_path, False)
        figures["one"] = statistics.median(seconds(command, work, one_path, False)
                                           for _ in range(runs)) * 1e3
        for one_core in (True, False):
            for spell_all in (False, True):
                command = [cli, "spell", "--top", "1"] + (["--spell-all"] if spell_all else [])
                command.append("-")
                seconds(command, work, numbers_path, one_core)  # untimed, for the page cache
                times = [seconds(command, work, numbers_path, one_core) for _ in range(runs)]
                figures[(one_core, spell_all)] = statistics.median(times) / count * 1e6
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--new", default=os.path.join(HERE, "..", "build", "cli", "lurovan-cli"))
    parser.add_argument("--old", default="/work/old-build/cli/lurovan-cli")
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--out", default=os.path.join(HERE, "PLACEMENT.md"))
    parser.add_argument("--in-process", metavar="PLACEMENT-BENCHMARK",
                        help="the placement-benchmark of a release build of bench/")
    args = parser.parse_args()
    if args.count < 1 or args.runs < 1:
        sys.exit("--count and --runs take a number of at least 1")
    for cli in (args.new, args.old):
        if not os.access(cli, os.X_OK):
            sys.exit(f"not a program: {cli}")

    rng = random.Random(20261224)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        for _ in range(args.count):
            f.write("1-800-" + "".join(rng.choice("23456789") for _ in range(7)) + "\n")
        numbers_path = f.name
    try:
        old = measure(args.old, numbers_path, args.count, args.runs)
        new = measure(args.new, numbers_path, args.count, args.runs)
    finally:
        os.unlink(numbers_path)

    lines = ["# Placing numbers in a batch", "",
             f"Measured with `bench/placement.py` on {time.strftime('%Y-%m-%d')}, "
             f"{os.cpu_count()} cores ({len(CORES)} open to this run): {args.count:,} random "
             "toll-free numbers (1-800 and seven digits of 2 to 9) through standard input, "
             f"`spell --top 1`, whole processes, medians of {args.runs} runs, per number. "
             "Kept: the country and area code kept, so every number is placed; spell-all: "
             "`--spell-all`, which places none. Old: "
             f"`{os.path.abspath(args.old)}`; new: `{os.path.relpath(args.new, HERE + '/..')}`.", "",
             "| program | cores | kept | spell-all | kept / spell-all |",
             "|---|---|---:|---:|---:|"]
    for label, figures in (("old", old), ("new", new)):
        for one_core in (True, False):
            kept, spell_all = figures[(one_core, False)], figures[(one_core, True)]
            lines.append(f"| {label} | {'one' if one_core else f'all ({len(CORES)})'} | "
                         f"{kept:.2f} µs | {spell_all:.2f} µs | {kept / spell_all:.2f} |")
    lines += ["",
              f"The prefix kept, new against old: {old[(True, False)] / new[(True, False)]:.1f} "
              f"times faster on one core, {old[(False, False)] / new[(False, False)]:.1f} times on "
              f"all; all cores against one, new: {new[(True, False)] / new[(False, False)]:.1f} "
              f"times (old: {old[(True, False)] / old[(False, False)]:.1f}).", "",
              f"A batch of one number takes {old['one']:.1f} ms (old) and {new['one']:.1f} ms "
              f"(new) as a whole process: on all cores, the start-up is a large part of the "
              f"{args.count:,} numbers' time, and other work on the machine shows in it.", ""]
    if args.in_process:
        done = subprocess.run([args.in_process, "--benchmark_min_time=0.5"], capture_output=True,
                              text=True)
        if done.returncode != 0:
            sys.exit(f"{args.in_process} failed ({done.returncode}): {done.stderr[:300]!r}")
        rows = [line.split() for line in done.stdout.splitlines()
                if line.startswith(("AskedOfTheLibrary", "FromThePlan"))]
        lines += ["## One number placed, in process", "",
                  "`placement-benchmark`: wall time per number placed, the threads "
                  "placing at once counted together (8 threads that scale show an "
                  "eighth of one thread's time).", "",
                  "| numbers | placed | threads | per number |", "|---|---|---:|---:|"]
        for name, time_value, unit, *_ in rows:
            case, kind, _, threads = name.split("/")
            lines.append(f"| {'local' if kind == '1' else 'toll-free'} | "
                         f"{'asked of the library' if case == 'AskedOfTheLibrary' else 'from the plan'}"
                         f" | {threads.split(':')[1]} | {time_value} {unit} |")
        lines.append("")
    text = "\n".join(lines)
    print(text)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
