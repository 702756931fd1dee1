#!/usr/bin/env bash
# Installs what building and testing Lurovan needs on Debian 12, then
# configures and builds it in build/ (LUROVAN_BUILD_DIR). Safe to run again.
# With LUROVAN_WITH_TESTS=0 it installs only what building and running need
# and leaves the tests out of a build folder it configures first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

build_dir="${LUROVAN_BUILD_DIR:-build}"
tests=()
if [ "${LUROVAN_WITH_TESTS:-1}" = 0 ]; then
  scripts/install-packages.sh "${lurovan_run_packages[@]}" "${lurovan_build_packages[@]}"
  # A build folder configured with its tests keeps them: what they need is there.
  grep -q '^LUROVAN_BUILD_TESTS:BOOL=ON$' "$build_dir/CMakeCache.txt" 2>/dev/null ||
    tests=(-DLUROVAN_BUILD_TESTS=OFF)
else
  scripts/install-packages.sh "${lurovan_run_packages[@]}" "${lurovan_build_packages[@]}" \
    "${lurovan_test_packages[@]}"
  tests=(-DLUROVAN_BUILD_TESTS=ON)
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${LUROVAN_BUILD_TYPE:-RelWithDebInfo}" \
  -DLUROVAN_WERROR=ON "${tests[@]}" "$@"
cmake --build "$build_dir"
