#!/usr/bin/env bash
# The list ranking benchmark of the phoneword window: builds in release mode
# in build-benchmark/ (bench/CMakeLists.txt), ranks 100,000 toll-free numbers
# of a generated carrier's list and writes the table to bench/out/RANK-LIST.md.
#
#   bench/rank_list.sh [--publish]     (--publish: copy it to bench/RANK-LIST.md)
# Exits 1 if the goal is missed, having written the table all the same.
set -euo pipefail
cd "$(dirname "$0")/.."
publish=0
for arg in "$@"; do
  case "$arg" in
    --publish) publish=1 ;;
    *) echo "usage: bench/rank_list.sh [--publish]" >&2; exit 2 ;;
  esac
done

cmake -S bench -B build-benchmark -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-benchmark --target rank-list-benchmark
mkdir -p bench/out
status=0
{
  echo "# Ranking a list of numbers"
  echo
  echo "Reproduce with \`bench/rank_list.sh\`. Measured on $(date -u +%Y-%m-%d):"
  echo "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1), $(nproc) logical CPUs."
  echo
  echo "The phoneword window's Rank a list tab on a generated carrier's list of"
  echo "100,000 toll-free numbers (CSV, a header and three columns): the file's"
  echo "numbers read, then each ranked by its best phoneword with the shipped"
  echo "words and the default options, through the window's own ranker; then"
  echo "the ranked table's filter over the 100,000 rows, \"CALL\" typed a"
  echo "character at a time: how long each keystroke holds the user-interface"
  echo "thread, and how long until the rows that match are there to show;"
  echo "and a sort of the ranked rows by a column, as a click on its header does."
  echo
  build-benchmark/rank-list-benchmark --numbers 100000 --repeat 3 || status=$?
} >bench/out/RANK-LIST.md
cat bench/out/RANK-LIST.md
if ((publish)); then
  cp bench/out/RANK-LIST.md bench/RANK-LIST.md
  echo "published bench/RANK-LIST.md"
fi
exit "$status"
