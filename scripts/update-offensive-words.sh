#!/usr/bin/env bash
# Regenerates phonewords/data/offensive-words.txt: the profanity and slurs
# among the English entries of the npm package cuss (MIT), and not its words
# for serious subjects (addiction, drugs, abuse, illness), which hotlines and
# legal services spell. An entry of one word of letters a to z is kept when
#   - cuss rates it 2 (surely offensive) and it is not a common English word
#     (in none of SCOWL's English and American word lists of sizes 10 to 50,
#     package scowl), or
#   - WordNet (package wordnet-base) marks one of its senses as obscene,
#     vulgar, offensive, derogatory, disparaging, slang or a slur, by a usage
#     label or in the sense's gloss, or
#   - it starts with an entry of at least three letters that WordNet marks so
#     ("fucked", "shitty").
# One word a line, sorted; the last line gives the number of words. The
# package's licence is kept beside the list.
# Usage: scripts/update-offensive-words.sh [VERSION]   (default: the one below)
set -euo pipefail
cd "$(dirname "$0")/.."
version="${1:-2.2.0}"
scowl=/usr/share/dict/scowl
wordnet=/usr/share/wordnet
# Without WordNet's marks the list would lose most of its words unsaid.
for part in noun verb adj adv; do
  [[ -r "$wordnet/data.$part" ]] || { echo "no WordNet data $wordnet/data.$part" >&2; exit 1; }
done
source scripts/npm-data.sh

npm_unpack cuss "$version"
node --input-type=module -e "
import {cuss} from '$work/package/index.js';
const rated = Object.entries(cuss).filter(([, rating]) => rating >= 1);
process.stdout.write(rated.map(([word, rating]) => word + '\t' + rating).join('\n') + '\n');
" > "$work/rated.tsv"
cat "$scowl"/english-words.{10,20,35,40,50} "$scowl"/american-words.{10,20,35,40,50} > "$work/common.txt"
python3 - "$work/rated.tsv" "$work/common.txt" "$wordnet" > "$work/offensive-words.txt" <<'PY'
import glob, re, sys

rated_file, common_file, wordnet = sys.argv[1:4]
synsets = {}
for path in glob.glob(wordnet + "/data.*"):
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("  "):
                continue
            fields = line.split(" ")
            count = int(fields[3], 16)
            synsets[fields[0]] = ([fields[4 + 2 * i].lower() for i in range(count)], line)
labels = {offset for offset, (words, _) in synsets.items()
          if words[0] in ("obscenity", "ethnic_slur", "disparagement", "slang")}
marked = set()
for words, line in synsets.values():
    gloss = line.split("|", 1)[1] if "|" in line else ""
    labelled = any(m.group(1) in labels for m in re.finditer(r";u (\d{8})", line))
    if labelled or re.search(r"\b(obscene|vulgar|offensive|derogatory|disparaging|slang|slur)\b", gloss):
        marked.update(words)
with open(common_file, encoding="latin-1") as f:
    common = set(f.read().split())
entries = []
with open(rated_file, encoding="utf-8") as f:
    for line in f:
        word, rating = line.rstrip("\n").split("\t")
        if re.fullmatch("[a-z]+", word):
            entries.append((word, int(rating)))
stems = [w for w, _ in entries if w in marked and len(w) >= 3]
kept = sorted({w for w, r in entries
               if (r == 2 and w not in common) or w in marked
               or any(w.startswith(s) for s in stems)})
print("\n".join(kept))
print(f"# {len(kept)} words")
PY
{
  echo "# From the npm package cuss $version (MIT): its profanity and slurs, chosen"
  echo "# by scripts/update-offensive-words.sh (the rule is there); do not edit by hand."
  cat "$work/offensive-words.txt"
} > "$out/offensive-words.txt"
cp "$work/package/license" "$out/offensive-words.LICENSE"
echo "wrote $out/offensive-words.txt ($(tail -n 1 "$out/offensive-words.txt"))"
