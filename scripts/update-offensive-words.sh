#!/usr/bin/env bash
# Regenerates phonewords/data/offensive-words.txt from the npm package cuss
# (MIT): its English entries rated 1 (likely) and 2 (surely) offensive, one
# a line, sorted. The package's licence is kept beside the list.
# Usage: scripts/update-offensive-words.sh [VERSION]   (default: the one below)
set -euo pipefail
cd "$(dirname "$0")/.."
version="${1:-2.2.0}"
out=phonewords/data
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "cuss@$version" >/dev/null && tar xzf "cuss-$version.tgz")
node --input-type=module -e "
import {cuss} from '$work/package/index.js';
const words = Object.entries(cuss).filter(([, rating]) => rating >= 1).map(([word]) => word);
process.stdout.write(words.sort().join('\n') + '\n');
" > "$work/offensive-words.txt"
{
  echo "# From the npm package cuss $version (MIT), entries rated 1 and 2."
  echo "# Made by scripts/update-offensive-words.sh; do not edit by hand."
  cat "$work/offensive-words.txt"
} > "$out/offensive-words.txt"
cp "$work/package/license" "$out/offensive-words.LICENSE"
echo "wrote $out/offensive-words.txt ($(grep -vc '^#' "$out/offensive-words.txt") entries)"
