#!/usr/bin/env bash
# The phoneword benchmark in one command: installs what it needs, builds the
# program in release mode in build-benchmark/ (bench/CMakeLists.txt), and the
# lurovan-cli of the commits just before and with spell and read in
# build-benchmark-before/ for the decode start-up, then runs bench/phonewords.py, which writes
# bench/out/PHONEWORDS.md and bench/out/results/phonewords-per-number.png.
#
#   bench/phonewords.sh [--quick] [--publish]
#
# --publish copies the results to bench/PHONEWORDS.md and bench/results/.
# Exits 1 if a goal is missed, having written the results all the same.
set -euo pipefail
cd "$(dirname "$0")/.."

bench_usage="bench/phonewords.sh [--quick] [--publish]"
source bench/options.sh
source bench/cli_at.sh

packages=(cmake ninja-build g++ gcc libbenchmark-dev wamerican scowl libphonenumber-dev
          nlohmann-json3-dev gnuplot-nox python3 git)
scripts/install-packages.sh "${packages[@]}"

cmake -S bench -B build-benchmark -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-benchmark

# The front end just before the phoneword commands came, and with them: the
# two commits differ by nothing else.
compare=()
first=$(git rev-list HEAD -- phonewords/PhonewordSearch.cpp 2>/dev/null | tail -n 1)
if [ -n "$first" ]; then
  for pair in "before spell and read=$first^" "with spell and read=$first"; do
    label=${pair%%=*}
    commit=${pair#*=}
    cli_at "$commit"
    compare+=(--compare "$label ($(git rev-parse --short "$commit"))=$built_cli")
  done
fi

status=0
/usr/bin/python3 bench/phonewords.py --build build-benchmark --out bench/out "${compare[@]}" \
  "${quick[@]}" || status=$?
((status == 0 || status == 1)) || exit "$status"

if ((publish)); then
  mkdir -p bench/results
  cp bench/out/PHONEWORDS.md bench/PHONEWORDS.md
  cp bench/out/results/phonewords-per-number.png bench/results/phonewords-per-number.png
  echo "published bench/PHONEWORDS.md and bench/results/phonewords-per-number.png"
fi
exit "$status"
