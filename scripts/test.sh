#!/usr/bin/env bash
# Sets up, builds, checks the source format and runs every test: the suite
# in build/, the same suite
# built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/,
# a smoke run of a fixed number of executions of each fuzz target,
# built with clang, in build-fuzz/, and the classic program and its tests
# built without the phoneword part in build-classic/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
echo "== Source format (clang-format)"
cmake --build "${LUROVAN_BUILD_DIR:-build}" --target check-format
ctest --test-dir "${LUROVAN_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"

echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)"
LUROVAN_BUILD_DIR=build-asan ./scripts/setup.sh -DLUROVAN_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

echo "== Fuzz targets, a smoke run each (build-fuzz/)"
CC=clang CXX=clang++ LUROVAN_BUILD_DIR=build-fuzz ./scripts/setup.sh \
  -DLUROVAN_BUILD_FUZZ=ON -DLUROVAN_BUILD_TESTS=OFF -DLUROVAN_BUILD_GUI=OFF
ctest --test-dir build-fuzz --output-on-failure -j "$(nproc)"

echo "== The classic program without the phoneword part (build-classic/)"
LUROVAN_BUILD_DIR=build-classic ./scripts/setup.sh -DLUROVAN_BUILD_PHONEWORDS=OFF
ctest --test-dir build-classic --output-on-failure -j "$(nproc)"
