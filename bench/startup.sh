#!/usr/bin/env bash
# The start-up benchmark of spell and read in one command: installs what it
# needs, builds the program in release mode in build-benchmark/
# (bench/CMakeLists.txt), and the lurovan-cli of the commit just before the
# mapped word index in build-benchmark-before/, then runs bench/startup.py,
# which writes bench/out/STARTUP.md and bench/out/results/startup.png.
#
#   bench/startup.sh [--quick] [--publish]
#
# --publish copies the results to bench/STARTUP.md and bench/results/.
set -euo pipefail
cd "$(dirname "$0")/.."

bench_usage="bench/startup.sh [--quick] [--publish]"
source bench/options.sh
source bench/cli_at.sh

packages=(cmake ninja-build g++ gcc libbenchmark-dev wamerican scowl libphonenumber-dev
          nlohmann-json3-dev libxxhash-dev gnuplot-nox python3 git)
scripts/install-packages.sh "${packages[@]}"

cmake -S bench -B build-benchmark -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-benchmark

# The program just before the word index: it builds the word data in every
# process. It finds its own word data beside its build.
first=$(git rev-list HEAD -- phonewords/WordIndexFile.cpp | tail -n 1)
cli_at "$first^"

# This tree's programs without the number plan file: every number is placed
# through the phone-number library.
library=build-benchmark/lurovan/cli-library
rm -rf "$library"
mkdir "$library"
cp build-benchmark/lurovan/cli/lurovan-cli build-benchmark/lurovan/cli/lurovan-cli-phonewords \
  build-benchmark/lurovan/cli/lurovan-cli-phonewords-full build-benchmark/lurovan/cli/lurovan-cli-numberplan.so \
  "$library/"

/usr/bin/python3 bench/startup.py --cli build-benchmark/lurovan/cli/lurovan-cli \
  --before "$built_cli" --library "$library/lurovan-cli" --data build-benchmark/lurovan/dictionaries \
  --peak-rss build-benchmark/peak-rss --out bench/out "${quick[@]}"

if ((publish)); then
  mkdir -p bench/results
  cp bench/out/STARTUP.md bench/STARTUP.md
  if [ -f bench/out/results/startup.png ]; then
    cp bench/out/results/startup.png bench/results/startup.png
  fi
  echo "published bench/STARTUP.md"
fi
