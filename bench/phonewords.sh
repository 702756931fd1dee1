#!/usr/bin/env bash
# The phoneword benchmark in one command: installs what it needs, builds the
# program in release mode in build-benchmark/ (bench/CMakeLists.txt) and the
# lurovan-cli of the commit before spell and read in build-benchmark-before/
# for the decode start-up, then runs bench/phonewords.py, which writes
# bench/out/PHONEWORDS.md and bench/out/results/phonewords-per-number.png.
#
#   bench/phonewords.sh [--quick] [--publish]
#
# --publish copies the results to bench/PHONEWORDS.md and bench/results/.
# Exits 1 if a goal is missed, having written the results all the same.
set -euo pipefail
cd "$(dirname "$0")/.."

publish=0
quick=()
for arg in "$@"; do
  case "$arg" in
    --publish) publish=1 ;;
    --quick) quick=(--quick) ;;
    *) echo "usage: bench/phonewords.sh [--quick] [--publish]" >&2; exit 2 ;;
  esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
packages=(cmake ninja-build g++ gcc libbenchmark-dev wamerican scowl libphonenumber-dev
          nlohmann-json3-dev gnuplot-nox python3 git)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S bench -B build-benchmark -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-benchmark

# The front end as it was before the phoneword commands came.
before=()
if added=$(git rev-list -n 1 HEAD -- phonewords/PhonewordSearch.cpp 2>/dev/null) && [ -n "$added" ]; then
  first=$(git rev-list --reverse HEAD -- phonewords/PhonewordSearch.cpp | head -n 1)
  source_dir=build-benchmark-before/source
  rm -rf "$source_dir"
  mkdir -p "$source_dir"
  git archive "$first^" | tar -x -C "$source_dir"
  cmake -S "$source_dir" -B build-benchmark-before/build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLUROVAN_BUILD_GUI=OFF -DLUROVAN_BUILD_TESTS=OFF
  cmake --build build-benchmark-before/build --target lurovan-cli
  before=(--before build-benchmark-before/build/cli/lurovan-cli)
fi

status=0
/usr/bin/python3 bench/phonewords.py --build build-benchmark --out bench/out "${before[@]}" \
  "${quick[@]}" || status=$?
((status == 0 || status == 1)) || exit "$status"

if ((publish)); then
  mkdir -p bench/results
  cp bench/out/PHONEWORDS.md bench/PHONEWORDS.md
  cp bench/out/results/phonewords-per-number.png bench/results/phonewords-per-number.png
  echo "published bench/PHONEWORDS.md and bench/results/phonewords-per-number.png"
fi
exit "$status"
