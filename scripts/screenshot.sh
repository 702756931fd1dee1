#!/usr/bin/env bash
# Takes docs/screenshot-main.png: the main window after decoding 5683,
# from a real run of the program under a virtual X server, driven with the
# keyboard the way a person would (Enter on the focused decode button, Tab
# to the number field, the digits, Enter for "Decode It!").
# Usage: scripts/screenshot.sh [NUMBER]   (LUROVAN_BUILD_DIR: build dir)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build_dir="$(cd "${LUROVAN_BUILD_DIR:-build}" && pwd)"
number="${1:-5683}"
out="$root/docs/screenshot-main.png"
mkdir -p "$root/docs"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build_dir"/dictionaries/dict*.dat "$work/"

export LUROVAN_BIN="$build_dir/app/lurovan" LUROVAN_SHOT="$out" LUROVAN_NUMBER="$number"
cd "$work"
xvfb-run -a -s '-screen 0 800x600x24' bash -c '
  set -euo pipefail
  "$LUROVAN_BIN" & pid=$!
  main=$(xdotool search --sync --name "^Lurovan v1.0$" | head -n1)
  xdotool windowfocus --sync "$main"
  xdotool key Return
  prompt=$(xdotool search --sync --name "^Enter Number To Decode :$" | head -n1)
  xdotool windowfocus --sync "$prompt"
  xdotool key Tab Tab
  xdotool type --delay 50 "$LUROVAN_NUMBER"
  xdotool key Return
  while xdotool search --name "^Enter Number To Decode :$" >/dev/null 2>&1; do sleep 0.2; done
  sleep 0.5
  import -window "$main" "$LUROVAN_SHOT"
  kill "$pid"
'
echo "wrote $out"
