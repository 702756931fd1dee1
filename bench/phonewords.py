#!/usr/bin/env python3
"""Times the phoneword search, spell and read, as whole processes.

Every run works in a folder of its own holding copies of the shipped
dictionaries; lurovan-cli finds the word data beside its build. Measured:
one spell of an 11-digit number and one read; a batch of random 11-digit
numbers through standard input, against the plain Python dynamic program
of phoneword_reference.py on the same numbers (its results are checked to
be lurovan's); the time per number against the number's length; peak
resident sizes against the word data's size; the well-known phonewords of
phonewords-known.txt, found first and among the first five; and a decode's
start-up, of this lurovan-cli and of the one from before the phoneword
commands (--compare), alternating.

Writes OUT/PHONEWORDS.md, OUT/results/phonewords-per-number.png and its data.
Standard library only.
"""
import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

from phoneword_reference import KEYS

MB = 1024 * 1024


# The cores this process may run on; a batch on "one core" is pinned to the
# first, as `taskset -c` would pin it, and lurovan-cli then spells on one
# thread.
CORES = sorted(os.sched_getaffinity(0))
ONE_CORE = {CORES[0]}
# The most threads lurovan-cli spells a batch on (kMaxBatchThreads).
MAX_THREADS = 16


def pin_to_one_core():
    os.sched_setaffinity(0, ONE_CORE)


def run(command, cwd, stdin_path=None, keep=False, one_core=False):
    """Wall seconds, peak RSS in KiB and standard output of one process."""
    out_path = os.path.join(cwd, ".stdout")
    with open(stdin_path or os.devnull, "rb") as stdin, \
            open(out_path if keep else os.devnull, "wb") as out, \
            open(os.path.join(cwd, ".stderr"), "wb") as err:
        start = time.perf_counter()
        child = subprocess.Popen(command, cwd=cwd, stdin=stdin, stdout=out, stderr=err,
                                 preexec_fn=pin_to_one_core if one_core else None)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        with open(os.path.join(cwd, ".stderr"), "rb") as f:
            print(f"{' '.join(command)} failed ({code}): {f.read()[:300]!r}", file=sys.stderr)
        sys.exit(3)
    text = ""
    if keep:
        with open(out_path, "rb") as f:
            text = f.read().decode()
    return seconds, usage.ru_maxrss, text


def median_time(command, cwd, repetitions, stdin_path=None, one_core=False):
    run(command, cwd, stdin_path, one_core=one_core)  # untimed, for the page cache
    return statistics.median(run(command, cwd, stdin_path, one_core=one_core)[0]
                             for _ in range(repetitions))


def peak_kib(peak_rss, command, cwd, stdin_path=None):
    """The command's own peak, launched from the small C launcher."""
    path = os.path.join(cwd, ".peak")
    run([peak_rss, path] + command, cwd, stdin_path)
    with open(path) as f:
        own, launcher = (int(x) for x in f.read().split())
    return max(own, launcher)


def numbers(count, length, rng):
    # A first digit of 2 to 9: a leading 0 would make "00" an international prefix.
    return [str(rng.randint(2, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(length - 1))
            for _ in range(count)]


def write_lines(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def fmt_ms(seconds):
    ms = seconds * 1000
    return f"{ms:.1f} ms" if ms < 100 else f"{ms:.0f} ms"


def fmt_us(seconds):
    us = seconds * 1e6
    return f"{us:.1f} µs" if us < 100 else f"{us:,.0f} µs"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--compare", action="append", default=[], metavar="LABEL=PATH",
                        help="another lurovan-cli to time decode 228 against")
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    scale = 0.3 if args.quick else 1.0
    reps = lambda n: max(3, round(n * scale))  # noqa: E731

    build = os.path.abspath(args.build)
    out = os.path.abspath(args.out)
    here = os.path.dirname(os.path.abspath(__file__))
    data = os.path.join(build, "lurovan", "dictionaries")
    cli = os.path.join(build, "lurovan", "cli", "lurovan-cli")
    peak_rss = os.path.join(build, "peak-rss")
    work = os.path.join(out, "work", "phonewords")
    os.makedirs(work, exist_ok=True)
    os.makedirs(os.path.join(out, "results"), exist_ok=True)
    for n in range(1, 11):
        shutil.copyfile(os.path.join(data, f"dict{n}.dat"), os.path.join(work, f"dict{n}.dat"))
    reference = [sys.executable, os.path.join(here, "phoneword_reference.py"), work,
                 os.path.join(data, "commonness.dat"), os.path.join(data, "offensive-words.txt")]
    rng = random.Random(20261222)
    goals = []
    lines = ["# Phoneword search: measured figures", ""]
    lines.append(f"Measured with `bench/phonewords.sh` on {time.strftime('%Y-%m-%d')}, "
                 f"{os.cpu_count()} cores ({len(CORES)} of them open to this run), whole "
                 "processes, medians; shipped dictionaries and word data.")
    lines.append("")

    # One spell, one read, and a decode before and after.
    single = median_time([cli, "spell", "18003569377"], work, reps(31))
    spell_all = median_time([cli, "spell", "--spell-all", "18003569377"], work, reps(31))
    read = median_time([cli, "read", "18003569377"], work, reps(31))
    lines += ["## One number, as a whole process", "",
              "| command | time |", "|---|---|",
              f"| `lurovan-cli spell 18003569377` | {fmt_ms(single)} |",
              f"| `lurovan-cli spell --spell-all 18003569377` | {fmt_ms(spell_all)} |",
              f"| `lurovan-cli read 18003569377` (module and phone-number library, no words) "
              f"| {fmt_ms(read)} |", ""]
    goals.append(("one whole-process spell ≤ 40 ms", single <= 0.040, fmt_ms(single)))

    decode_rows = []
    programs = [("this tree", cli)]
    for pair in args.compare:
        label, path = pair.split("=", 1)
        programs.append((label, os.path.abspath(path)))
    times = {name: [] for name, _ in programs}
    for name, program in programs:
        run([program, "decode", "228"], work)
    for _ in range(reps(41)):
        for name, program in programs:
            times[name].append(run([program, "decode", "228"], work)[0])
    for name, program in programs:
        rss = peak_kib(peak_rss, [program, "decode", "228"], work)
        decode_rows.append(f"| {name} | {fmt_ms(statistics.median(times[name]))} | "
                           f"{rss / 1024:.1f} MiB |")
    lines += ["## Decode start-up, before and after", "",
              "`lurovan-cli decode 228`, the two programs alternating. The phoneword "
              "commands live in a module that only spell and read load, so a decode "
              "loads neither it nor the phone-number library.", "",
              "| lurovan-cli | decode 228 | peak resident |", "|---|---|---|"] + decode_rows + [
              "", "The first two rows differ only by the commit that added spell and read; "
              "later rows carry whatever else changed since.", ""]

    # A batch against the reference, on the same numbers, every digit spelled.
    batch_count = 10000
    # The reference takes the whole batch too (a fraction with --quick): its
    # start and word loading are then shared by as many numbers as ours.
    reference_count = batch_count if not args.quick else 1000
    batch = numbers(batch_count, 11, rng)
    batch_path = write_lines(os.path.join(work, "batch.txt"), batch)
    sample_path = write_lines(os.path.join(work, "sample.txt"), batch[:reference_count])
    threads = min(len(CORES), MAX_THREADS)
    spell_all = [cli, "spell", "--spell-all", "-"]
    batch_all = median_time(spell_all, work, reps(7), batch_path)
    empty = write_lines(os.path.join(work, "empty.txt"), [])
    ours_start = median_time(spell_all, work, reps(11), empty)
    batch_all_one = median_time(spell_all, work, reps(7), batch_path, one_core=True)
    batch_default = median_time([cli, "spell", "-"], work, reps(5), batch_path)
    batch_default_one = median_time([cli, "spell", "-"], work, reps(5), batch_path, one_core=True)
    ref_seconds, _, ref_out = run(reference, work, sample_path, keep=True)
    # The same results: every number's spellings as position:word lists.
    check_path = write_lines(os.path.join(work, "check.txt"), batch[:reference_count])
    _, _, ours = run([cli, "spell", "--spell-all", "--json", "-"], work, check_path, keep=True)
    mine = []
    for line in ours.splitlines():
        for result in json.loads(line)["results"]:
            mine.append(" ".join(f"{w['position']}:{w['word']}" for w in result["words"]))
        mine.append("")
    theirs = ref_out.rstrip("\n").split("\n")
    agree = mine[:len(theirs)] == theirs
    # The batch output on every core is the one-core output, byte for byte.
    _, _, ours_one = run([cli, "spell", "--spell-all", "--json", "-"], work, check_path, keep=True,
                         one_core=True)
    same_output = ours == ours_one
    per_ours = batch_all / batch_count
    per_ours_one = batch_all_one / batch_count
    per_ref = ref_seconds / reference_count
    lines += ["## A batch of random 11-digit numbers", "",
              f"{batch_count:,} numbers on standard input, one process (`spell -`), top 10 of "
              "each, at most 3 words; the reference is `phoneword_reference.py` on "
              f"{'the same' if reference_count == batch_count else f'the first {reference_count}'}"
              " numbers, also as one process (its results "
              f"{'are' if agree else 'are NOT'} lurovan's, spelling for spelling). lurovan-cli "
              f"spells a batch on as many threads as it may use cores, here {threads} "
              f"({len(CORES)} cores open, at most {MAX_THREADS}); \"one core\" is the same "
              "run pinned to a single core, as `taskset -c 0` pins it, where it spells on one "
              "thread. The output on all cores is the one-core output byte for byte: "
              f"{'yes' if same_output else 'NO'}.", "",
              "| | whole batch | per number |", "|---|---|---|",
              f"| `lurovan-cli spell --spell-all -`, {threads} threads | {fmt_ms(batch_all)} | "
              f"{fmt_us(per_ours)} |",
              f"| `lurovan-cli spell --spell-all -`, one core | {fmt_ms(batch_all_one)} | "
              f"{fmt_us(per_ours_one)} |",
              f"| `lurovan-cli spell -` (prefix kept, placed by libphonenumber), {threads} "
              f"threads | {fmt_ms(batch_default)} | {fmt_us(batch_default / batch_count)} |",
              f"| `lurovan-cli spell -` (prefix kept), one core | {fmt_ms(batch_default_one)} | "
              f"{fmt_us(batch_default_one / batch_count)} |",
              f"| Python reference, every digit spelled, one thread | {ref_seconds:.2f} s for "
              f"{reference_count} | {fmt_us(per_ref)} |",
              f"| reference ÷ lurovan per number, {threads} threads | | "
              f"{per_ref / per_ours:,.0f}× |",
              f"| reference ÷ lurovan per number, one core | | {per_ref / per_ours_one:,.0f}× |",
              "",
              "Start and word loading are in every figure, shared by the whole batch: of the "
              f"{fmt_ms(batch_all)} on {threads} threads, {fmt_ms(ours_start)} is the same run on "
              "no number, where the words load on one thread. With the "
              "prefix kept, each number is placed by libphonenumber, whose regular-expression "
              "cache takes a lock: that part does not spread over the cores."]
    lines.append("")
    goals.append((f"batch ≥ 100× faster per number than the reference ({threads} threads)",
                  per_ref / per_ours >= 100,
                  f"{per_ref / per_ours:,.0f}× ({per_ref / per_ours_one:,.0f}× on one core)"))
    goals.append(("the reference agrees", agree, "yes" if agree else "no"))
    goals.append(("the batch output on every core is the one-core output", same_output,
                  "yes" if same_output else "no"))

    # Time per number against its length.
    # Both on the same batch of each length, as one process each, less each
    # one's run on no number: the time a number adds, start and loading left
    # out on both sides. lurovan on one core, like for like with the
    # reference, and on every core.
    sweep = []
    sweep_count = 300 if args.quick else 10000
    ours_start_one = median_time(spell_all, work, reps(11), empty, one_core=True)
    ref_start = median_time(reference, work, 3, empty)
    for length in range(4, 16):
        group = numbers(sweep_count, length, rng)
        path = write_lines(os.path.join(work, f"sweep{length}.txt"), group)
        one_s = median_time(spell_all, work, 3, path, one_core=True) - ours_start_one
        all_s = median_time(spell_all, work, 7, path) - ours_start
        ref_s = run(reference, work, path)[0] - ref_start
        sweep.append((length, max(one_s, 0) / len(group), max(all_s, 0) / len(group),
                      max(ref_s, 0) / len(group)))
    dat = os.path.join(out, "results", "phonewords-per-number.dat")
    with open(dat, "w") as f:
        f.write("# digits lurovan_one_core_seconds lurovan_all_cores_seconds reference_seconds\n")
        for length, a, c, b in sweep:
            f.write(f"{length} {a:.9f} {c:.9f} {b:.9f}\n")
    png = os.path.join(out, "results", "phonewords-per-number.png")
    subprocess.run(["gnuplot", "-e", f"data='{dat}'; output='{png}'; threads={threads}",
                    os.path.join(here, "phonewords.gp")], check=True)
    lines += ["## Time per number against its length", "",
              f"Batches of {sweep_count:,} random numbers of each length, every digit spelled, "
              "each program as one process over the batch, less its run on no number "
              f"(lurovan {fmt_ms(ours_start_one)} on one core, {fmt_ms(ours_start)} on "
              f"{threads} threads; the reference {fmt_ms(ref_start)}): the time one more number "
              "adds. The ratio is of one core to the reference's one thread.", "",
              f"| digits | lurovan, one core | lurovan, {threads} threads | reference | "
              "ratio, one core |",
              "|---|---|---|---|---|"]
    for length, a, c, b in sweep:
        ratio = f"{b / a:,.0f}×" if a > 0 else "—"
        lines.append(f"| {length} | {fmt_us(a)} | {fmt_us(c)} | {fmt_us(b)} | {ratio} |")
    lines += ["", "![Time per number](results/phonewords-per-number.png)", ""]

    # Memory against the word data.
    word_data = sum(os.path.getsize(os.path.join(work, f"dict{n}.dat")) for n in range(1, 11))
    word_data += os.path.getsize(os.path.join(data, "commonness.dat"))
    word_data += os.path.getsize(os.path.join(data, "offensive-words.txt"))
    rss_read = peak_kib(peak_rss, [cli, "read", "1-800-MATTRESS"], work)
    rss_single = peak_kib(peak_rss, [cli, "spell", "18003569377"], work)
    rss_batch = peak_kib(peak_rss, [cli, "spell", "-"], work, batch_path)
    extra = (rss_single - rss_read) / 1024
    lines += ["## Peak memory", "",
              f"The word data's files (dictionaries, commonness, offensive words) hold "
              f"{word_data / MB:.2f} MiB.", "",
              "| run | peak resident |", "|---|---|",
              f"| `read 1-800-MATTRESS` (module, phone-number library and its data, no words) | "
              f"{rss_read / 1024:.1f} MiB |",
              f"| `spell` of one number | {rss_single / 1024:.1f} MiB |",
              f"| `spell -` of {batch_count:,} numbers, {threads} threads | "
              f"{rss_batch / 1024:.1f} MiB |",
              f"| spell − read: the word data and the search | {extra:.1f} MiB |", ""]
    goals.append(("peak memory within a few MiB of the word data",
                  extra <= word_data / MB + 3, f"{extra:.1f} MiB for {word_data / MB:.2f} MiB"))

    # The well-known phonewords.
    with open(os.path.join(here, "phonewords-known.txt")) as f:
        known = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    def written(p):
        d = "".join(c if c.isdigit() else KEYS[c.lower()] for c in p if c.isalnum())
        return f"{d[0]}-{d[1:4]}-{d[4:7]}-{d[7:]}"
    known_path = write_lines(os.path.join(work, "known.txt"), [written(p) for p in known])
    _, _, known_out = run([cli, "spell", "--json", "--top", "5", "-"], work, known_path, keep=True)
    first = top5 = 0
    misses = []
    for phoneword, line in zip(known, known_out.splitlines()):
        texts = [r["text"] for r in json.loads(line)["results"]]
        first += texts[:1] == [phoneword]
        top5 += phoneword in texts
        if texts[:1] != [phoneword]:
            misses.append(f"{phoneword} ({texts.index(phoneword) + 1 if phoneword in texts else '—'}"
                          f", first: {texts[0] if texts else 'none'})")
    lines += ["## Well-known phonewords", "",
              f"{len(known)} vanity numbers of `bench/phonewords-known.txt`, each written as "
              "1-NNN-NNN-NNNN: found first "
              f"{first} times ({100 * first / len(known):.0f} %), among the first five "
              f"{top5} times ({100 * top5 / len(known):.0f} %).", "",
              "Not first: " + "; ".join(misses) + ".", ""]

    lines += ["## Goals", "", "| goal | met | figure |", "|---|---|---|"]
    for goal, met, figure in goals:
        lines.append(f"| {goal} | {'yes' if met else 'NO'} | {figure} |")
    lines.append("")
    with open(os.path.join(out, "PHONEWORDS.md"), "w") as f:
        f.write("\n".join(lines))
    print("\n".join(lines))
    return 0 if all(met for _, met, _ in goals) else 1


if __name__ == "__main__":
    sys.exit(main())
