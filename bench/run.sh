#!/usr/bin/env bash
# The decode benchmark in one command: installs what it needs, builds the
# program and the programs it is measured against in release mode in
# build-benchmark/ (a project of its own, bench/CMakeLists.txt), runs every
# case side by side and writes the table, the plot
# and the in-process figures to bench/out/ (RESULTS.md, results/).
#
#   bench/run.sh [--quick] [--publish]
#
# --quick runs fewer repetitions; --publish copies the results to
# bench/RESULTS.md and bench/results/. Exits 1 if a goal is missed, having
# written the results all the same.
set -euo pipefail
cd "$(dirname "$0")/.."

bench_usage="bench/run.sh [--quick] [--publish]"
source bench/options.sh

packages=(cmake ninja-build g++ gcc libbenchmark-dev wamerican gnuplot-nox python3)
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
scripts/install-packages.sh "${packages[@]}"

out=bench/out
mkdir -p "$out/npm"
if [ ! -f "$out/npm/node_modules/t9-plus/package.json" ]; then
  npm install --prefix "$out/npm" --no-audit --no-fund t9-plus@3.1.3
fi

cmake -S bench -B build-benchmark -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-benchmark

status=0
/usr/bin/python3 bench/measure.py --build build-benchmark --out "$out" "${quick[@]}" || status=$?
# 1 is a goal missed: the results are still the results.
((status == 0 || status == 1)) || exit "$status"

if ((publish)); then
  mkdir -p bench/results
  cp "$out/RESULTS.md" bench/RESULTS.md
  cp "$out/results/time-vs-digits.png" bench/results/time-vs-digits.png
  echo "published bench/RESULTS.md and bench/results/time-vs-digits.png"
fi
exit "$status"
