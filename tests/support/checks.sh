# The checks of the tests that are bash scripts, sourced by their helpers: a
# check that fails is reported and counted; `finish` ends the test, with
# status 1 when any failed.

failures=0

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

ok() { printf 'ok: %s\n' "$*"; }

# expect_eq WHAT ACTUAL EXPECTED
expect_eq() {
    if [[ $2 == "$3" ]]; then ok "$1"; else fail "$1: got '$2', expected '$3'"; fi
}

# expect WHAT COMMAND...: the command succeeds.
expect() {
    local what=$1
    shift
    if "$@"; then ok "$what"; else fail "$what: '$*' failed"; fi
}

finish() {
    if ((failures)); then
        printf '%d check(s) failed\n' "$failures" >&2
        exit 1
    fi
    exit 0
}
