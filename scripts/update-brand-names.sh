#!/usr/bin/env bash
# Regenerates phonewords/data/brand-names.txt from the npm package
# simple-icons (CC0-1.0), whose data file names about 3,500 brands (its
# titles, and the other names they are known by): the names that businesses
# print on their vanity numbers. Each name in lower case with everything but
# the letters a to z left out ("Macy's" gives "macys", "Best Buy" gives
# "bestbuy"); only names of 3 to 10 letters, and none with a digit or a
# character outside printable ASCII (an accented name spells no keypad
# digits as written). One name a line, in byte order; the last line gives their
# number. The package's licence is kept beside it.
# Usage: scripts/update-brand-names.sh [VERSION]   (default: the one below)
set -euo pipefail
cd "$(dirname "$0")/.."
version="${1:-16.38.0}"
source scripts/npm-data.sh

npm_unpack simple-icons "$version" package/data/simple-icons.json package/LICENSE.md
node -e "
const icons = require('$work/package/data/simple-icons.json');
const names = new Set();
for (const icon of icons) {
  const all = [icon.title].concat((icon.aliases && icon.aliases.aka) || []);
  for (const name of all) {
    if (/[^\x20-\x7e]/.test(name)) continue;
    const letters = name.toLowerCase().replace(/[^a-z]/g, '');
    if (/[0-9]/.test(name) || letters.length < 3 || letters.length > 10) continue;
    names.add(letters);
  }
}
const sorted = [...names].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
process.stdout.write(sorted.join('\n') + '\n');
process.stdout.write('# ' + sorted.length + ' names\n');
" > "$work/brand-names.txt"
write_data brand-names \
  "From the npm package simple-icons $version (CC0-1.0): its brands' names, letters only."
cp "$work/package/LICENSE.md" "$out/brand-names.LICENSE"
