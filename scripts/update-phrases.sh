#!/usr/bin/env bash
# Regenerates phonewords/data/phrases.txt from WordNet (Debian package
# wordnet-base): its entries of two words, each of 1 to 10 letters a to z
# ("hot dog", "phone book"), from the indexes of nouns, verbs, adjectives
# and adverbs. One pair a line, in byte order; the last line gives the
# number of pairs. WordNet's licence is kept beside the list.
# Usage: scripts/update-phrases.sh [WORDNETDIR]   (default: /usr/share/wordnet)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-/usr/share/wordnet}"
out=phonewords/data
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for part in noun verb adj adv; do
  [[ -r "$dir/index.$part" ]] || { echo "no WordNet index $dir/index.$part" >&2; exit 1; }
  grep -v '^ ' "$dir/index.$part" | cut -d ' ' -f 1
done | grep -E '^[a-z]{1,10}_[a-z]{1,10}$' | tr '_' ' ' | LC_ALL=C sort -u > "$work/phrases.txt"
{
  echo "# From WordNet 3.0 (package wordnet-base): its entries of two words."
  echo "# Made by scripts/update-phrases.sh; do not edit by hand."
  cat "$work/phrases.txt"
  echo "# $(wc -l < "$work/phrases.txt") phrases"
} > "$out/phrases.txt"
cp /usr/share/doc/wordnet-base/copyright "$out/phrases.LICENSE"
echo "wrote $out/phrases.txt ($(tail -n 1 "$out/phrases.txt"))"
