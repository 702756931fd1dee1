#!/usr/bin/env bash
# Takes docs/screenshot-phonewords-spell.png, -read.png, -rank.png and
# -shortlist.png (at 2x
# -spell@2x.png and so on): each tab of Lurovan Phonewords from a real run of
# the program under a virtual X server, driven with the keyboard the way a
# person would: a number typed into the Spell tab, Alt+E and a phoneword
# typed into the Read tab, Alt+K and Ctrl+O to open a small list of numbers
# in the Rank a list tab, and Alt+S, two results starred with Ctrl+B and
# Alt+T for the Shortlist tab. The words are in ~/Phonewords of a home folder of
# its own, so that the status line names a plain folder.
# Usage: scripts/screenshot-phonewords.sh [SCALE [FOLDER]]
#   SCALE   the window's scale factor, 1 (default) or 2 for a 2x screen
#   FOLDER  where the screenshots go (default docs/)
# LUROVAN_BUILD_DIR names the build folder (default build).
set -euo pipefail
scale="${1:-1}"
case "$scale" in
  1 | 2) ;;
  *) echo "usage: scripts/screenshot-phonewords.sh [1|2 [FOLDER]]" >&2; exit 2 ;;
esac
# FOLDER as the caller names it, before the script moves to the source tree.
docs="${2:-$(dirname "$0")/../docs}"
docs="$(mkdir -p "$docs" && cd "$docs" && pwd)"
cd "$(dirname "$0")/.."
build_dir="$(cd "${LUROVAN_BUILD_DIR:-build}" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/Phonewords" "$work/home/.config"
cp "$build_dir"/dictionaries/dict*.dat "$work/home/Phonewords/"
cat >"$work/available-numbers.csv" <<'LIST'
Rate center,Phone Number,Monthly
Toll-free,1-800-356-9377,12.00
Toll-free,1-800-468-5865,12.00
Toll-free,1-800-222-0199,9.00
Toll-free,1-888-742-4357,9.00
Toll-free,1-877-528-5464,9.00
Toll-free,1-866-363-7243,9.00
Toll-free,1-800-843-3278,9.00
Toll-free,1-855-946-2273,9.00
Toll-free,1-844-226-3273,9.00
Toll-free,1-800-737-4236,9.00
LIST

export LUROVAN_BIN="$build_dir/phonewords-app/lurovan-phonewords" LUROVAN_DOCS="$docs"
suffix=""
[ "$scale" = 1 ] || suffix="@${scale}x"
export LUROVAN_WORK="$work" XDG_CONFIG_HOME="$work/home/.config" QT_SCALE_FACTOR="$scale"
export HOME="$work/home" LUROVAN_SUFFIX="$suffix"
export LUROVAN_SIZE="$((1000 * scale)) $((640 * scale))"
xvfb-run -a -s "-screen 0 $((1024 * scale))x$((768 * scale))x24" bash -c '
  set -euo pipefail
  "$LUROVAN_BIN" -C "$HOME/Phonewords" & pid=$!
  main=$(xdotool search --sync --name "^Lurovan Phonewords$" | head -n1)
  xdotool windowsize --sync "$main" $LUROVAN_SIZE
  xdotool windowfocus --sync "$main"
  xdotool type --delay 40 "1-800-356-9377"
  sleep 1
  import -window "$main" "$LUROVAN_DOCS/screenshot-phonewords-spell$LUROVAN_SUFFIX.png"

  xdotool key alt+e
  sleep 0.3
  xdotool type --delay 40 "1-800-MATTRESS"
  sleep 1
  import -window "$main" "$LUROVAN_DOCS/screenshot-phonewords-read$LUROVAN_SUFFIX.png"

  xdotool key alt+k ctrl+o
  dialog=$(xdotool search --sync --name "^Open a List of Numbers$" | head -n1)
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 20 "$LUROVAN_WORK/available-numbers.csv"
  xdotool key Return
  while xdotool search --name "^Open a List of Numbers$" >/dev/null 2>&1; do sleep 0.2; done
  sleep 1.5
  import -window "$main" "$LUROVAN_DOCS/screenshot-phonewords-rank$LUROVAN_SUFFIX.png"

  # The file dialog gone, the window takes the keys again only once focused.
  xdotool windowfocus --sync "$main"
  xdotool key alt+s
  sleep 0.3
  xdotool key Down ctrl+b Down ctrl+b
  sleep 0.3
  xdotool key alt+t
  sleep 1
  import -window "$main" "$LUROVAN_DOCS/screenshot-phonewords-shortlist$LUROVAN_SUFFIX.png"
  kill "$pid"
'
echo "wrote screenshot-phonewords-spell$suffix.png, -read$suffix.png, -rank$suffix.png and" \
  "-shortlist$suffix.png in $docs"
