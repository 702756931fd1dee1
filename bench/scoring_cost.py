#!/usr/bin/env python3
"""What the phoneword search costs per number, for one or more builds of
lurovan-cli side by side: instructions under callgrind (stable on a busy
machine), and wall-clock time pinned to one core and on all cores (a batch
from standard input is spelled on as many threads as there are cores), each
less the same run on no number, so that start-up and the word data's load
are left out.

    bench/scoring_cost.py [--numbers N] [--runs R] [--core C] LABEL=CLI...

Each program runs in a scratch folder holding the dictionaries of its own
build (CLI/../../dictionaries); the numbers are random 11-digit numbers
spelled whole (spell --spell-all -, top 10, at most 3 words).
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import tempfile
import time


def run(cli, folder, numbers, extra, pin=None, valgrind=False):
    command = [cli, "spell", "--spell-all", *extra, "-"]
    if valgrind:
        out = os.path.join(folder, "callgrind.out")
        # Followed into a program it runs in its place (spell in its helper).
        command = ["valgrind", "--tool=callgrind", "--trace-children=yes",
                   "--callgrind-out-file=" + out + ".%p.%n", *command]
    if pin is not None:
        command = ["taskset", "-c", str(pin), *command]
    start = time.perf_counter()
    done = subprocess.run(command, input=numbers, cwd=folder, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        raise SystemExit(f"{cli} failed: {done.stderr[-500:]}")
    if valgrind:
        return sum(int(refs.replace(",", "")) for refs in re.findall(r"refs:\s+([\d,]+)", done.stderr))
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--numbers", type=int, default=20000)
    parser.add_argument("--callgrind-numbers", type=int, default=2000)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--top", default="10")
    parser.add_argument("builds", nargs="+", metavar="LABEL=CLI")
    args = parser.parse_args()

    rng = random.Random(9)
    numbers = "".join("1" + "".join(rng.choice("0123456789") for _ in range(10)) + "\n"
                      for _ in range(args.numbers))
    few = "".join(numbers.splitlines(keepends=True)[: args.callgrind_numbers])
    extra = ["--top", args.top]

    builds = []
    for build in args.builds:
        label, cli = build.split("=", 1)
        cli = os.path.realpath(cli)
        folder = tempfile.mkdtemp(prefix="scoring-cost-")
        dictionaries = os.path.join(os.path.dirname(cli), "..", "dictionaries")
        for name in os.listdir(dictionaries):
            if re.fullmatch(r"dict\d+\.dat", name):
                shutil.copy(os.path.join(dictionaries, name), folder)
        builds.append((label, cli, folder))

    print(f"spell --spell-all --top {args.top}, random 11-digit numbers; "
          f"callgrind on {args.callgrind_numbers}, wall clock on {args.numbers} "
          f"pinned to core {args.core}, median of {args.runs}, each less its run on no number")
    print(f"{'build':<24} {'instructions/number':>20} {'µs/number, one core':>20} "
          f"{'µs/number, all cores':>21}")
    rows = []
    for label, cli, folder in builds:
        instructions = (run(cli, folder, few, extra, valgrind=True) -
                        run(cli, folder, "", extra, valgrind=True)) / args.callgrind_numbers
        rows.append([label, instructions, [], []])
    # Alternate the builds so that a change in the machine's load falls on all.
    for _ in range(args.runs):
        for row, (label, cli, folder) in zip(rows, builds):
            for times, pin in ((row[2], args.core), (row[3], None)):
                full = run(cli, folder, numbers, extra, pin=pin)
                empty = run(cli, folder, "", extra, pin=pin)
                times.append((full - empty) / args.numbers * 1e6)
    first = rows[0]
    for label, instructions, one, every in rows:
        one_core, all_cores = statistics.median(one), statistics.median(every)
        print(f"{label:<24} {instructions:>20,.0f} {one_core:>20.2f} {all_cores:>21.2f}"
              f"   ({instructions / first[1]:.2f}x, {one_core / statistics.median(first[2]):.2f}x, "
              f"{all_cores / statistics.median(first[3]):.2f}x)")
    for _, _, folder in builds:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
