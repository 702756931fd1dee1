#!/usr/bin/env bash
# format.sh CLANG_FORMAT fix|check: runs clang-format over the tracked C and
# C++ sources of the tree (or, outside a git checkout, every such file under
# the source folders), rewriting them or failing with each place that differs.
set -euo pipefail
clang_format="$1"
mode="$2"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard \
    '*.c' '*.cpp' '*.h' '*.inl' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \
    \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.inl' \) -print)
fi
if [ "$mode" = fix ]; then
  "$clang_format" -i "${files[@]}"
else
  "$clang_format" --dry-run --Werror "${files[@]}"
fi
