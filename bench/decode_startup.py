#!/usr/bin/env python3
"""Start-up of `lurovan-cli decode 228`: each program given, run in turn
(alternating, so that the machine's drift falls on all alike), in a folder
holding the shipped dictionaries. Prints the median, the fastest and the
90th percentile wall time of each, in milliseconds.

    bench/decode_startup.py DICTIONARY_DIR LABEL=PROGRAM... [--runs N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def once(program, cwd):
    start = time.perf_counter()
    status = subprocess.call([program, "decode", "228"], cwd=cwd,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} decode 228 failed with status {status}")
    return seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dictionaries")
    parser.add_argument("programs", nargs="+", metavar="LABEL=PROGRAM")
    parser.add_argument("--runs", type=int, default=301)
    args = parser.parse_args()
    programs = [(label, os.path.abspath(path))
                for label, path in (pair.split("=", 1) for pair in args.programs)]
    with tempfile.TemporaryDirectory() as work:
        for n in range(1, 11):
            shutil.copyfile(os.path.join(args.dictionaries, f"dict{n}.dat"),
                            os.path.join(work, f"dict{n}.dat"))
        for _, program in programs:
            once(program, work)  # untimed: the page cache
        times = {label: [] for label, _ in programs}
        for _ in range(args.runs):
            for label, program in programs:
                times[label].append(once(program, work))
    print(f"lurovan-cli decode 228, {args.runs} runs each, alternating")
    print(f"{'program':<12} {'median':>8} {'fastest':>8} {'p90':>8}  (ms)")
    for label, samples in times.items():
        samples.sort()
        p90 = samples[int(len(samples) * 0.9)]
        print(f"{label:<12} {statistics.median(samples) * 1e3:8.3f} {samples[0] * 1e3:8.3f} "
              f"{p90 * 1e3:8.3f}")


if __name__ == "__main__":
    main()
