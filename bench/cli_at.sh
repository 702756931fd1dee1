# Sourced by the benchmark scripts, in the top of the source tree:
#   cli_at COMMIT  builds lurovan-cli as it was at COMMIT in
#                  build-benchmark-before/ (once: later runs reuse it) and
#                  sets built_cli to its path.
cli_at() {
  local dir
  dir=build-benchmark-before/$(git rev-parse --short "$1")
  if [ ! -x "$dir/build/cli/lurovan-cli" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/source"
    git archive "$1" | tar -x -C "$dir/source"
    cmake -S "$dir/source" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DLUROVAN_BUILD_GUI=OFF -DLUROVAN_BUILD_TESTS=OFF
    cmake --build "$dir/build" --target lurovan-cli
  fi
  built_cli=$dir/build/cli/lurovan-cli
}
