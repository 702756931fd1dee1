#!/usr/bin/env bash
# Regenerates phonewords/data/word-ranks.txt from the npm package
# popular-english-words (ISC): about 225,000 words in the order of how often
# they occur in the text of the English Wikipedia, most common first. Written
# text names what subtitles seldom speak: brands, places, agencies and their
# acronyms. Only words of 1 to 10 letters a to z are kept, each with its
# place in the package's order (0 for the most common; a word listed twice
# keeps its first place). One word and its place a line, in byte order; the
# last line gives the number of words. The package ships its licence only
# as the name in its package.json; the licence file written beside the list
# states it with the ISC text.
# Usage: scripts/update-word-ranks.sh [VERSION]   (default: the one below)
set -euo pipefail
cd "$(dirname "$0")/.."
version="${1:-1.0.2}"
source scripts/npm-data.sh

npm_unpack popular-english-words "$version"
node -e "
const fs = require('fs');
const meta = JSON.parse(fs.readFileSync('$work/package/package.json', 'utf8'));
if (meta.license !== 'ISC') throw new Error('licence is now ' + meta.license);
const source = fs.readFileSync('$work/package/words.js', 'utf8').replace(/export\s*\{\s*words\s*\};?/, '');
const list = new Function(source + '; return words;')();
const rank = new Map();
list.forEach((word, place) => {
  if (/^[a-z]{1,10}\$/.test(word) && !rank.has(word)) rank.set(word, place);
});
const words = [...rank.keys()].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
process.stdout.write(words.map((w) => w + ' ' + rank.get(w)).join('\n') + '\n');
process.stdout.write('# ' + words.length + ' words\n');
" > "$work/word-ranks.txt"
author="$(node -e "console.log(require('$work/package/package.json').author)")"
write_data word-ranks \
  "From the npm package popular-english-words $version (ISC): word and its place by use in Wikipedia."
{
  echo "The npm package popular-english-words $version states its licence as ISC in"
  echo "its package.json, which names its author, $author; the package holds no"
  echo "licence file of its own. The ISC licence:"
  echo
  echo "ISC License"
  echo
  echo "Copyright (c) $author"
  echo
  sed -n '/^Permission to use/,$p' "$out/word-frequencies.LICENSE"
} > "$out/word-ranks.LICENSE"
