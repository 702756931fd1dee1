# The options the benchmark scripts take, sourced by them:
#   --quick    fewer repetitions (sets quick=(--quick))
#   --publish  copy the results into bench/ (sets publish=1)
# Any other argument prints "usage: $bench_usage" and exits 2.
publish=0
quick=()
for arg in "$@"; do
  case "$arg" in
    --publish) publish=1 ;;
    --quick) quick=(--quick) ;;
    *) echo "usage: $bench_usage" >&2; exit 2 ;;
  esac
done
