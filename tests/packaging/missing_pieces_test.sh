#!/usr/bin/env bash
# An install with a piece missing: lurovan-cli names the piece, in one line,
# with the folder it looked in, and fails with status 1. Each case runs on a
# copy of the staged install, in a fresh home.
source "$(dirname "$0")/lib.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# missing WHAT PIECES -- ARGS... -- MESSAGE: with PIECES (relative to usr/)
# removed, "lurovan-cli ARGS" says MESSAGE, "DIR" in it standing for the
# copy's usr/ folder.
missing() {
    local what=$1 pieces=() args=()
    shift
    while [[ $1 != -- ]]; do pieces+=("$1"); shift; done
    shift
    while [[ $1 != -- ]]; do args+=("$1"); shift; done
    local message=$2
    rm -rf "$tmp/usr" "$tmp/home"
    cp -a "$STAGE/usr" "$tmp/usr"
    mkdir "$tmp/home"
    local piece
    for piece in "${pieces[@]}"; do rm -f "$tmp"/usr/$piece; done
    local err status
    err=$(cd "$tmp/home" && env -i HOME="$tmp/home" LC_ALL=C.UTF-8 "$tmp/usr/bin/lurovan-cli" \
        "${args[@]}" 2>&1 >/dev/null)
    status=$?
    expect_eq "$what: status" "$status" 1
    expect_eq "$what: message" "$err" "${message//DIR/$tmp/usr}"
}

missing "no phoneword helper" libexec/lurovan/lurovan-cli-phonewords -- read 1-800-FLOWERS -- \
    "lurovan-cli: cannot run the phoneword commands: cannot find lurovan-cli-phonewords in DIR/libexec/lurovan"
# A number the number plan file leaves to the library, and a batch, are
# handed over to the full helper.
missing "no full helper" libexec/lurovan/lurovan-cli-phonewords-full -- \
    read +54-9-11-2345-6789 -- \
    "lurovan-cli: cannot run the phoneword commands: cannot find lurovan-cli-phonewords-full in DIR/libexec/lurovan"
missing "no full helper, a batch" libexec/lurovan/lurovan-cli-phonewords-full -- read - -- \
    "lurovan-cli: cannot run the phoneword commands: cannot find lurovan-cli-phonewords-full in DIR/libexec/lurovan"
# The number plan file places a US number without the module; a number
# its rules leave to the library, or any without the file, needs the module.
missing "no number plan module" libexec/lurovan/lurovan-cli-numberplan.so -- \
    read +54-9-11-2345-6789 -- "lurovan-cli: cannot find lurovan-cli-numberplan.so in DIR/libexec/lurovan"
missing "no number plan module or file" libexec/lurovan/lurovan-cli-numberplan.so \
    libexec/lurovan/lurovan-number-plan.dat -- read 1-800-FLOWERS -- \
    "lurovan-cli: cannot find lurovan-cli-numberplan.so in DIR/libexec/lurovan"
missing "no commonness file" share/lurovan/commonness.dat -- --home spell 228 -- \
    "lurovan-cli: cannot find commonness.dat in DIR/share/lurovan"
missing "no list of offensive words" share/lurovan/offensive-words.txt -- --home spell 228 -- \
    "lurovan-cli: cannot find offensive-words.txt in DIR/share/lurovan"
missing "no shipped dictionaries" 'share/lurovan/dict*.dat' -- --home decode 228 -- \
    "lurovan-cli: no dictionaries in DIR/share/lurovan"
missing "no shipped dictionaries, spell" 'share/lurovan/dict*.dat' -- --home spell 228 -- \
    "lurovan-cli: no dictionaries in DIR/share/lurovan"
finish
