#!/usr/bin/env bash
# Installs what building and running Lurovan need (not the test tools),
# builds it, prepares the working folder run/ with the shipped dictionaries
# (a dictionary already there is kept, with the words added to it), and
# starts the window there; without a display it says so and decodes a number
# with the terminal front end instead.
set -euo pipefail
cd "$(dirname "$0")/.."
LUROVAN_WITH_TESTS=0 ./scripts/setup.sh >&2
build_dir="$(cd "${LUROVAN_BUILD_DIR:-build}" && pwd)"
work="${LUROVAN_WORK_DIR:-run}"
mkdir -p "$work"
for dictionary in "$build_dir"/dictionaries/dict*.dat; do
  [ -e "$work/$(basename "$dictionary")" ] || cp "$dictionary" "$work/"
done
cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: run ./scripts/run.sh under X or Wayland for the window ($build_dir/app/lurovan);" \
    "here is $build_dir/cli/lurovan-cli decode ${1:-5683}" >&2
  exec "$build_dir/cli/lurovan-cli" decode "${1:-5683}"
fi
exec "$build_dir/app/lurovan"
