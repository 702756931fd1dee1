#!/usr/bin/env bash
# How long `read -` takes over one very long line, from a pipe and from a
# file, and its peak memory: reading stays linear and bounded however the
# line comes.
#
#   bench/long_line.sh [LUROVAN_CLI] [MEGABYTES]
set -euo pipefail
cli="${1:-build/cli/lurovan-cli}"
megabytes="${2:-400}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
  echo 1-800-GOT-JUNK
  head -c "$((megabytes << 20))" /dev/zero | tr '\0' 7
  printf '\n1-800-FLOWERS\n'
} >"$work/input"
printf '%-6s %10s %12s\n' from seconds "peak KiB"
for from in file pipe; do
  start=$(date +%s.%N)
  if [ "$from" = file ]; then
    /usr/bin/time -f %M -o "$work/peak" "$cli" read - <"$work/input" >/dev/null 2>&1 || true
  else
    cat "$work/input" | /usr/bin/time -f %M -o "$work/peak" "$cli" read - >/dev/null 2>&1 || true
  fi
  end=$(date +%s.%N)
  printf "%-6s %10.2f %12s\n" "$from" "$(awk "BEGIN { print $end - $start }")" "$(tail -n 1 "$work/peak")"
done
