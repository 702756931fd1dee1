#!/usr/bin/env bash
# Sets up and builds Lurovan, prepares the working folder run/ with the
# shipped dictionaries (a dictionary already there is kept, with the words
# added to it), and starts the window there; without a display it says so
# and decodes a number with the terminal front end instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh >&2
build_dir="${LUROVAN_BUILD_DIR:-build}"
work="${LUROVAN_WORK_DIR:-run}"
mkdir -p "$work"
for dictionary in "$build_dir"/dictionaries/dict*.dat; do
  [ -e "$work/$(basename "$dictionary")" ] || cp "$dictionary" "$work/"
done
cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: start lurovan under X or Wayland, or use lurovan-cli" >&2
  exec "../$build_dir/cli/lurovan-cli" decode "${1:-5683}"
fi
exec "../$build_dir/app/lurovan"
