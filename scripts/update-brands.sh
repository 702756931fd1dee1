#!/usr/bin/env bash
# Regenerates phonewords/data/brands.txt from the Public Suffix List (Debian
# package publicsuffix): the top-level domain names of its ICANN part that
# are 3 to 10 letters a to z. Besides the generic names (most of them
# ordinary words) these are the names that brands hold as their own
# top-level domain ("comcast", "xbox", "fedex"): well-known brands, the
# kind that vanity numbers advertise. One name a line, in byte order; the
# last line gives their number. The list's licence is kept beside it.
# Usage: scripts/update-brands.sh [LIST]   (default: the package's list)
set -euo pipefail
cd "$(dirname "$0")/.."
list="${1:-/usr/share/publicsuffix/public_suffix_list.dat}"
out=phonewords/data
[[ -r "$list" ]] || { echo "no Public Suffix List at $list" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sed -n '/===BEGIN ICANN DOMAINS===/,/===END ICANN DOMAINS===/p' "$list" |
  grep -E '^[a-z]{3,10}$' | LC_ALL=C sort -u > "$work/brands.txt"
{
  echo "# From the Public Suffix List (package publicsuffix): its top-level names of 3 to 10 letters."
  echo "# Made by scripts/update-brands.sh; do not edit by hand."
  cat "$work/brands.txt"
  echo "# $(wc -l < "$work/brands.txt") names"
} > "$out/brands.txt"
cp /usr/share/doc/publicsuffix/copyright "$out/brands.LICENSE"
echo "wrote $out/brands.txt ($(tail -n 1 "$out/brands.txt"))"
