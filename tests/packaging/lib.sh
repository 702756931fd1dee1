# Helpers for the packaging tests, which are bash scripts run by CTest.
# A check that fails is reported and counted; `finish` ends the test.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
skip_status=77

# list_files ROOT: every file and link under ROOT as "MODE PATH", sorted.
list_files() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%m %P\n' | LC_ALL=C sort)
}

# expected_files LIST...: the concatenated lists, sorted.
expected_files() {
    cat "$@" | LC_ALL=C sort
}

# record_version: the version written in the program's version record, the
# one the build made ($VERSION_RECORD).
record_version() {
    sed -n 's/.*kFileVersionString = "\([0-9.]*\)".*/\1/p' "$VERSION_RECORD"
}

# check_file_list WHAT ROOT: ROOT holds exactly the files of the expected
# lists ($EXPECTED_FILES, $EXPECTED_PHONEWORD_COMMAND_FILES when spell and
# read are built, $EXPECTED_WINDOW_FILES when the window is,
# $EXPECTED_PHONEWORDS_FILES when the phoneword window is), with their modes.
check_file_list() {
    local lists=("$EXPECTED_FILES")
    [[ ${PHONEWORD_COMMANDS:-1} == 1 ]] && lists+=("$EXPECTED_PHONEWORD_COMMAND_FILES")
    [[ $WINDOW == 1 ]] && lists+=("$EXPECTED_WINDOW_FILES")
    [[ ${PHONEWORDS_WINDOW:-0} == 1 ]] && lists+=("$EXPECTED_PHONEWORDS_FILES")
    local difference
    difference=$(diff <(expected_files "${lists[@]}") <(list_files "$2"))
    if [[ -z $difference ]]; then
        printf 'ok: %s holds every file, with its mode, and nothing else\n' "$1"
    else
        fail "$1 differs from the expected files ('<' missing or other mode, '>' unexpected):"$'\n'"$difference"
    fi
}
