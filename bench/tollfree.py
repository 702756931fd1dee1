#!/usr/bin/env python3
"""Times a batch of random US toll-free numbers (1-8XX-NXX-XXXX) spelled
with the prefix kept (`spell -`, the default) against the same batch with
every digit spelled (`spell --spell-all -`), on one core (pinned as
`taskset -c 0` pins it) and on all cores, and against the Python reference
(phoneword_reference.py) spelling the seven digits each number spells with
its prefix kept. With --library, the same lurovan-cli with its number plan
file left out, so that every number is placed by the phone-number library,
is timed too.

Writes OUT/TOLLFREE.md and OUT/results/tollfree.dat, and the plot
OUT/results/tollfree.png with gnuplot when it is installed.

usage: tollfree.py --cli LUROVAN_CLI --data DICTDIR --out OUT [--library LUROVAN_CLI] [--quick]
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

from phonewords import CORES, MAX_THREADS, fmt_ms, fmt_us, run, write_lines

PREFIXES = ["800", "888", "877", "866", "855", "844", "833"]


def tollfree(count, rng):
    return ["1" + rng.choice(PREFIXES) + str(rng.randint(2, 9)) +
            "".join(str(rng.randint(0, 9)) for _ in range(6)) for _ in range(count)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--library", help="the same lurovan-cli without its number plan file")
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    reps = 3 if args.quick else 7
    count = 2000 if args.quick else 20000

    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.abspath(args.out)
    data = os.path.abspath(args.data)
    work = os.path.join(out, "work", "tollfree")
    os.makedirs(work, exist_ok=True)
    os.makedirs(os.path.join(out, "results"), exist_ok=True)
    for n in range(1, 11):
        shutil.copyfile(os.path.join(data, f"dict{n}.dat"), os.path.join(work, f"dict{n}.dat"))
    batch = tollfree(count, random.Random(20261224))
    batch_path = write_lines(os.path.join(work, "batch.txt"), batch)
    # What a number spells with its prefix kept: the seven digits after 1-8XX.
    spelled_path = write_lines(os.path.join(work, "spelled.txt"), [n[4:] for n in batch])
    empty = write_lines(os.path.join(work, "empty.txt"), [])
    threads = min(len(CORES), MAX_THREADS)

    programs = [("this tree", os.path.abspath(args.cli))]
    if args.library:
        programs.append(("placed by the library", os.path.abspath(args.library)))
    # Every run of a program, command and core count takes its turn with the
    # others, so that other work on the machine weighs on all alike.
    runs = []
    for name, cli in programs:
        for label, options in (("prefix kept", []), ("--spell-all", ["--spell-all"])):
            command = [cli, "spell"] + options + ["-"]
            runs += [((name, label, "one"), command, batch_path, True),
                     ((name, label, "all"), command, batch_path, False),
                     ((name, label, "start"), command, empty, True)]
    load_before = os.getloadavg()[0]
    times = {key: [] for key, _, _, _ in runs}
    for key, command, stdin_path, one_core in runs:
        run(command, work, stdin_path, one_core=one_core)  # untimed, for the page cache
    for _ in range(reps):
        for key, command, stdin_path, one_core in runs:
            times[key].append(run(command, work, stdin_path, one_core=one_core)[0])
    load_after = os.getloadavg()[0]
    rows = []
    figures = {}
    for name, _ in programs:
        for label in ("prefix kept", "--spell-all"):
            one, every_core, start_one = (statistics.median(times[(name, label, kind)])
                                          for kind in ("one", "all", "start"))
            figures[(name, label)] = (one, every_core, start_one)
            rows.append(f"| {name} | `spell {'--spell-all ' if label == '--spell-all' else ''}-` "
                        f"| {fmt_ms(one)} | {fmt_us(one / count)} | {fmt_ms(every_core)} | "
                        f"{fmt_us(every_core / count)} | {fmt_ms(start_one)} |")
    reference = [sys.executable, os.path.join(here, "phoneword_reference.py"), work,
                 os.path.join(data, "commonness.dat"), os.path.join(data, "offensive-words.txt")]
    ref_seconds = run(reference, work, spelled_path)[0]
    per_ref = ref_seconds / count

    one, every_core, _ = figures[("this tree", "prefix kept")]
    all_one = figures[("this tree", "--spell-all")][0]
    goals = [
        ("prefix kept, one core, ≤ 1.5× --spell-all per number", one <= 1.5 * all_one,
         f"{one / all_one:.2f}×"),
        ("prefix kept, one core, ≥ 30× faster per number than the reference",
         per_ref / (one / count) >= 30, f"{per_ref / (one / count):,.0f}×"),
        (f"prefix kept, all cores ({threads} threads), ≥ 100× faster per number than the "
         "reference", per_ref / (every_core / count) >= 100,
         f"{per_ref / (every_core / count):,.0f}×"),
    ]
    lines = ["# A batch of toll-free numbers: measured figures", "",
             f"Measured with `bench/tollfree.py` on {time.strftime('%Y-%m-%d')}, "
             f"{os.cpu_count()} cores ({len(CORES)} of them open to this run); whole processes, "
             f"medians of {reps}, every run taking its turn with the others. {count:,} random toll-free numbers (1-8XX-NXX-XXXX, 8XX one of "
             f"{', '.join(PREFIXES)}), one process (`spell -`), top 10 of each, at most 3 words. "
             "\"One core\" is the run pinned to a single core, as `taskset -c 0` pins it, where "
             f"lurovan-cli spells on one thread; \"all cores\" spells on {threads} threads. The "
             "start column is the same run on no number, on one core: start and word loading, "
             "which every batch figure holds. The machine's load average (one minute) was "
             f"{load_before:.1f} as the timed runs began and {load_after:.1f} as they ended.", "",
             "| lurovan-cli | command | one core | per number | all cores | per number | start |",
             "|---|---|---|---|---|---|---|"] + rows + [
             "", f"The Python reference, spelling the seven digits of each number (what `spell` "
             f"spells with the prefix kept), one thread: {ref_seconds:.2f} s, {fmt_us(per_ref)} "
             "a number.", "",
             "| goal | met | figure |", "|---|---|---|"]
    lines += [f"| {text} | {'yes' if ok else 'NO'} | {figure} |" for text, ok, figure in goals]
    if args.library:
        lib_one, lib_all, _ = figures[("placed by the library", "prefix kept")]
        lines += ["", f"With the prefix kept, placing from the number plan file against the "
                  f"library: {lib_one / one:.1f}× faster on one core, {lib_all / every_core:.1f}× "
                  "on all cores."]
    lines += ["", "![toll-free batch](results/tollfree.png)", ""]
    with open(os.path.join(out, "TOLLFREE.md"), "w") as f:
        f.write("\n".join(lines))
    dat = os.path.join(out, "results", "tollfree.dat")
    with open(dat, "w") as f:
        f.write("# case one_core_us_per_number all_cores_us_per_number\n")
        for (name, label), (o, a, _) in figures.items():
            f.write(f"\"{name}, {label}\" {o / count * 1e6:.3f} {a / count * 1e6:.3f}\n")
        f.write(f"\"Python reference, one thread\" {per_ref * 1e6:.3f} {per_ref * 1e6:.3f}\n")
    if shutil.which("gnuplot"):
        subprocess.run(["gnuplot", "-e", f"data='{dat}'; output='{out}/results/tollfree.png'",
                        os.path.join(here, "tollfree.gp")], check=True)
    print("\n".join(lines))
    return 0 if all(ok for _, ok, _ in goals) else 1


if __name__ == "__main__":
    sys.exit(main())
