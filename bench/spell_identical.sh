#!/usr/bin/env bash
# Writes what `spell --json` and the text output give for a fixed mix of
# numbers (US written with separators, every digit spelled, Australian with
# --region AU, top 1, 10 and 50, and --count) into one file, so that the output of two builds
# can be compared byte for byte after a change to the search:
#
#   bench/spell_identical.sh LUROVAN-CLI OUT-FILE [NUMBERS]
#
# The program runs in a scratch folder holding the dictionaries of its build.
set -euo pipefail
cli=$(realpath "$1")
out=$(realpath -m "$2")
count=${3:-3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$cli")"/../dictionaries/dict*.dat "$work"/
cd "$work"
/usr/bin/python3 - "$count" <<'PY' >numbers.txt
import random, sys
r = random.Random(17)
n = int(sys.argv[1])
for k in range(n):
    kind = k % 4
    if kind == 0:
        print("1-%s-%03d-%04d" % (r.choice(["800", "888", "877", "866"]), r.randrange(1000), r.randrange(10000)))
    elif kind == 1:
        print("(%03d) %03d-%04d" % (r.randrange(200, 1000), r.randrange(200, 1000), r.randrange(10000)))
    elif kind == 2:
        print("".join(r.choice("0123456789") for _ in range(r.randrange(4, 15))))
    else:
        print("1%010d" % r.randrange(10**10))
PY
/usr/bin/python3 - "$count" <<'PY' >au.txt
import random, sys
r = random.Random(61)
for k in range(int(sys.argv[1]) // 4):
    kind = k % 3
    if kind == 0:
        print("13 %04d" % r.randrange(10000))
    elif kind == 1:
        print("%s %03d %03d" % (r.choice(["1300", "1800"]), r.randrange(1000), r.randrange(1000)))
    else:
        print("02 %04d %04d" % (r.randrange(10000), r.randrange(10000)))
PY
{
  for top in 1 10 50; do
    echo "== --top $top"
    "$cli" spell --json --top "$top" - <numbers.txt
    echo "== --spell-all --top $top"
    "$cli" spell --json --spell-all --top "$top" - <numbers.txt
    echo "== --region AU --top $top"
    "$cli" spell --json --region AU --top "$top" - <au.txt
  done
  for top in 1 10; do
    echo "== text --top $top"
    "$cli" spell --top "$top" - <numbers.txt
    echo "== text --spell-all --top $top"
    "$cli" spell --spell-all --top "$top" - <numbers.txt
    echo "== text --region AU --top $top"
    "$cli" spell --region AU --top "$top" - <au.txt
  done
  echo "== --max-words 5 --top 10"
  "$cli" spell --json --spell-all --max-words 5 --top 10 - <numbers.txt
  echo "== --count"
  "$cli" spell --count - <numbers.txt
  "$cli" spell --count --spell-all - <numbers.txt
} >"$out" 2>"$work/notes.txt"
cat "$work/notes.txt" >>"$out"
echo "$(wc -c <"$out") bytes in $out"
