#!/usr/bin/env bash
# A long fuzzing run: builds the fuzz targets in build-fuzz/, runs each one
# named (all by default) for SECONDS, side by side, each on a copy of its
# corpus from tests/fuzz-corpus/, and prints each one's figures: executions,
# coverage, corpus and findings. Inputs that fail are kept as
# build-fuzz/long/TARGET/crash-* (or timeout-*, oom-*).
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
targets=("$@")
((${#targets[@]})) || targets=(crtfile_reader matcher staging command_line)

CC=clang CXX=clang++ LUROVAN_BUILD_DIR=build-fuzz ./scripts/setup.sh \
  -DLUROVAN_BUILD_FUZZ=ON -DLUROVAN_BUILD_TESTS=OFF -DLUROVAN_BUILD_GUI=OFF >/dev/null

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
out="$PWD/build-fuzz/long"
for t in "${targets[@]}"; do
  rm -rf "${out:?}/$t"
  mkdir -p "$out/$t/corpus"
  cp tests/fuzz-corpus/"$t"/* "$out/$t/corpus/"
  # shellcheck disable=SC2046 # the flags file holds several options
  build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    $(cat build-fuzz/fuzz/fuzz_"$t".flags) -artifact_prefix="$out/$t/" "$out/$t/corpus" \
    >"$out/$t/log" 2>&1 &
done
status=0
wait || status=$?

for t in "${targets[@]}"; do
  log="$out/$t/log"
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  findings=$(find "$out/$t" -maxdepth 1 -regex '.*/\(crash\|timeout\|oom\|leak\)-.*' | wc -l)
  echo "$t: ${runs:-?} executions in ${seconds}s; last status: ${last:-none}; findings: $findings"
done
exit "$status"
