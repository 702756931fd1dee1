#!/usr/bin/env bash
# The toll-free batch benchmark in one command: installs what it needs,
# builds the program in release mode in build-benchmark/ (bench/CMakeLists.txt),
# puts its lurovan-cli and modules without the number plan file in
# build-benchmark/lurovan/cli-library/, and runs bench/tollfree.py, which
# writes bench/out/TOLLFREE.md and bench/out/results/tollfree.png.
#
#   bench/tollfree.sh [--quick] [--publish]
#
# --publish copies the results to bench/TOLLFREE.md and bench/results/.
# Exits 1 if a goal is missed, having written the results all the same.
set -euo pipefail
cd "$(dirname "$0")/.."

bench_usage="bench/tollfree.sh [--quick] [--publish]"
source bench/options.sh

packages=(cmake ninja-build g++ gcc libbenchmark-dev wamerican scowl libphonenumber-dev
          nlohmann-json3-dev libxxhash-dev gnuplot-nox python3)
scripts/install-packages.sh "${packages[@]}"

cmake -S bench -B build-benchmark -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-benchmark

# The same programs without the number plan file: every number is placed
# through the phone-number library. They find the data as the build's own.
built=build-benchmark/lurovan
rm -rf "$built/cli-library"
mkdir "$built/cli-library"
cp "$built/cli/lurovan-cli" "$built/cli/lurovan-cli-phonewords" "$built/cli/lurovan-cli-phonewords-full" \
  "$built/cli/lurovan-cli-numberplan.so" "$built/cli-library/"

status=0
(cd bench && /usr/bin/python3 tollfree.py --cli "../$built/cli/lurovan-cli" \
  --library "../$built/cli-library/lurovan-cli" --data "../$built/dictionaries" \
  --out out "${quick[@]}") || status=$?

if ((publish)); then
  mkdir -p bench/results
  cp bench/out/TOLLFREE.md bench/TOLLFREE.md
  for file in tollfree.png tollfree.dat; do
    if [ -f "bench/out/results/$file" ]; then cp "bench/out/results/$file" "bench/results/$file"; fi
  done
  echo "published bench/TOLLFREE.md"
fi
exit "$status"
