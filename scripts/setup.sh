#!/usr/bin/env bash
# Installs what building and testing Lurovan needs on Debian 12, then
# configures and builds it in build/. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  wamerican scowl libphonenumber-dev nlohmann-json3-dev libcsv-dev libxxhash-dev
  qt6-base-dev libxcb1-dev fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick librsvg2-bin
  openbox icewm dbus at-spi2-core python3-pyatspi weston qt6-wayland
  desktop-file-utils appstream lintian dpkg-dev man-db
  clang libclang-rt-14-dev llvm clang-format
)

scripts/install-packages.sh "${packages[@]}"

build_dir="${LUROVAN_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${LUROVAN_BUILD_TYPE:-RelWithDebInfo}" \
  -DLUROVAN_WERROR=ON "$@"
cmake --build "$build_dir"
