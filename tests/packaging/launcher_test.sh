#!/usr/bin/env bash
# The launcher gets the user's folder ready and starts the program there.
# It runs from a copy of the staged install whose window program is a
# stand-in that records where and how it was started.
source "$(dirname "$0")/lib.sh"
[[ $WINDOW == 1 ]] || { echo "the window is not built: no launcher"; exit "$skip_status"; }

tmp=$(mktemp -d)
mounted=
trap '[[ -n $mounted ]] && umount "$mounted"; rm -rf "$tmp"' EXIT
cp -a "$STAGE/usr" "$tmp/usr"
cp "$(dirname "$0")/stand-in-program.sh" "$tmp/usr/libexec/lurovan/lurovan"
launcher=$tmp/usr/bin/lurovan
shipped=$tmp/usr/share/lurovan
record=$tmp/record

# start HOME [VAR=VALUE...] -- ARGS...: runs the launcher with only these
# variables set, from the folder $tmp/cwd; its status is in $status.
mkdir "$tmp/cwd"
start() {
    local home=$1
    shift
    local vars=()
    while [[ $1 != -- ]]; do vars+=("$1"); shift; done
    shift
    rm -f "$record"
    (cd "$tmp/cwd" && umask 022 && env -i PATH="$PATH" HOME="$home" LUROVAN_TEST_RECORD="$record" "${vars[@]}" \
        "$launcher" "$@" 2>"$tmp/stderr")
    status=$?
}
started_in() { [[ -f $record ]] && sed -n 1p "$record"; }
arguments() { [[ -f $record ]] && sed -n 2p "$record"; }
umask_seen() { [[ -f $record ]] && sed -n 3p "$record"; }

# same_as_shipped FOLDER NAMES...: each dictionary is the shipped one.
same_as_shipped() {
    local folder=$1 name
    shift
    for name; do cmp -s "$shipped/$name" "$folder/$name" || return 1; done
}
all=(dict{1..10}.dat)

# First start: the folder is made and gets every dictionary; the program
# starts there without the arguments the launcher was given.
home=$tmp/home
mkdir "$home"
work=$home/.local/share/lurovan
start "$home" -- some arguments
expect_eq "first start: status" "$status" 0
expect_eq "first start: the program starts in the user's folder" "$(started_in)" "$work"
expect_eq "first start: the program gets no arguments" "$(arguments)" 0
expect_eq "first start: the program keeps the umask it was given" "$(umask_seen)" 0022
expect_eq "first start: the folder is private" "$(stat -c %a "$work")" 700
expect "first start: every dictionary is copied" same_as_shipped "$work" "${all[@]}"
expect_eq "first start: nothing else is left in the folder" \
    "$(ls -A "$work" | LC_ALL=C sort | paste -sd' ')" "$(printf '%s\n' "${all[@]}" | LC_ALL=C sort | paste -sd' ')"

# Second start after a word was added, a dictionary removed and one renamed
# in another letter case: the added word stays, the removed one comes back,
# and the renamed one counts as there.
"$tmp/usr/bin/lurovan-cli" -C "$work" add qwxyz >/dev/null
rm "$work/dict3.dat"
mv "$work/dict7.dat" "$work/Dict7.dat"
start "$home" --
expect_eq "second start: status" "$status" 0
expect_eq "second start: the added word is still there" "$(tail -n 1 "$work/dict5.dat")" "qwxyz"
expect "second start: the shipped words before it are kept" \
    cmp -s -n "$(stat -c %s "$shipped/dict5.dat")" "$shipped/dict5.dat" "$work/dict5.dat"
expect "second start: the removed dictionary is copied again" same_as_shipped "$work" dict3.dat
expect "second start: Dict7.dat stands for dict7.dat" test ! -e "$work/dict7.dat" -a -f "$work/Dict7.dat"
expect "second start: the other dictionaries are untouched" \
    same_as_shipped "$work" dict1.dat dict2.dat dict4.dat dict6.dat dict8.dat dict9.dat dict10.dat

# XDG_DATA_HOME, when it is an absolute path, holds the folder; a relative
# one is ignored.
start "$home" XDG_DATA_HOME="$tmp/data" --
expect_eq "XDG_DATA_HOME: the program starts in its lurovan folder" "$(started_in)" "$tmp/data/lurovan"
expect_eq "XDG_DATA_HOME: made private" "$(stat -c %a "$tmp/data")" 700
expect "XDG_DATA_HOME: every dictionary is copied" same_as_shipped "$tmp/data/lurovan" "${all[@]}"
start "$home" XDG_DATA_HOME=relative --
expect_eq "relative XDG_DATA_HOME: the default folder is used" "$(started_in)" "$work"
expect "relative XDG_DATA_HOME: nothing is made from it" test ! -e "$tmp/cwd/relative"

# The program's exit status comes back, and a launcher reached through a
# link still finds the program and the dictionaries.
start "$home" LUROVAN_TEST_STATUS=3 --
expect_eq "the program's status is the launcher's" "$status" 3
mkdir "$tmp/links"
ln -s "$launcher" "$tmp/links/lurovan"
launcher=$tmp/links/lurovan
start "$home" --
launcher=$tmp/usr/bin/lurovan
expect_eq "through a link: the program starts in the user's folder" "$(started_in)" "$work"

# When the folder cannot be made ready the program is not started.
mkdir "$tmp/badhome"
touch "$tmp/badhome/.local"
start "$tmp/badhome" --
expect "a folder that cannot be made: the launcher fails" test "$status" -ne 0
expect "a folder that cannot be made: the program is not started" test ! -e "$record"
expect "a folder that cannot be made: the launcher says why" grep -q '^lurovan: cannot create' "$tmp/stderr"
start "" --
expect "no HOME: the launcher fails" test "$status" -ne 0
expect "no HOME: the program is not started" test ! -e "$record"
expect_eq "no HOME: the launcher names what is missing" "$(cat "$tmp/stderr")" \
    "lurovan: neither XDG_DATA_HOME nor HOME is set"
start "" XDG_DATA_HOME=relative --
expect "no HOME, relative XDG_DATA_HOME: the launcher fails" test "$status" -ne 0
expect "no HOME, relative XDG_DATA_HOME: the program is not started" test ! -e "$record"
expect_eq "no HOME, relative XDG_DATA_HOME: the launcher names what is missing" \
    "$(cat "$tmp/stderr")" \
    "lurovan: HOME is not set, and XDG_DATA_HOME (relative) is not an absolute path"
expect "no HOME, relative XDG_DATA_HOME: nothing is made from it" test ! -e "$tmp/cwd/relative"

# A name that only looks like a dictionary's ("dict3.dat" and a line feed)
# does not stand for it: the shipped dictionary is still copied in.
lookalike=$tmp/lookalike
mkdir -p "$lookalike/.local/share/lurovan"
touch "$lookalike/.local/share/lurovan/dict3.dat"$'\n' "$lookalike/.local/share/lurovan/DICT4.DAT"$'\n\n'
start "$lookalike" --
expect_eq "look-alike names: status" "$status" 0
expect "look-alike names: the dictionaries are copied in" \
    same_as_shipped "$lookalike/.local/share/lurovan" dict3.dat dict4.dat
expect "look-alike names: the look-alike files are left alone" \
    test -e "$lookalike/.local/share/lurovan/dict3.dat"$'\n' -a -e "$lookalike/.local/share/lurovan/DICT4.DAT"$'\n\n'

# A folder the program could not write in is refused in one line, before
# any window opens. Root writes anywhere, so for root it is a read-only
# mount of the folder.
readonly_home=$tmp/readonly
readonly_work=$readonly_home/.local/share/lurovan
mkdir -p "$readonly_work"
cp "$shipped"/dict*.dat "$readonly_work/"
if [[ $(id -u) == 0 ]]; then
    mount --bind "$readonly_work" "$readonly_work" &&
        mount -o remount,ro,bind "$readonly_work" "$readonly_work" && mounted=$readonly_work
else
    chmod 555 "$readonly_work"
fi
if touch "$readonly_work/.probe" 2>/dev/null; then
    rm -f "$readonly_work/.probe"
    echo "skipped: no way to make a folder read-only here"
else
    start "$readonly_home" --
    expect_eq "read-only folder: status" "$status" 1
    expect "read-only folder: the program is not started" test ! -e "$record"
    expect_eq "read-only folder: one line says why" "$(cat "$tmp/stderr")" \
        "lurovan: cannot write in $readonly_work: the program keeps its work files and added words there"
fi
[[ -n ${mounted:-} ]] && umount "$mounted" && mounted=
chmod 755 "$readonly_work"

# Right after install, before the window was ever started: lurovan-cli
# --home makes the same folder ready by the same rules and decodes there;
# the launcher then finds it ready and replaces nothing.
cli_home=$tmp/clihome
mkdir "$cli_home"
decoded=$(cd "$tmp/cwd" && env -i PATH="$PATH" HOME="$cli_home" "$tmp/usr/bin/lurovan-cli" --home decode 228)
expect "lurovan-cli --home: decodes in the new folder" grep -qx cat <<<"$decoded"
expect "lurovan-cli --home: every dictionary is copied" \
    same_as_shipped "$cli_home/.local/share/lurovan" "${all[@]}"
expect_eq "lurovan-cli --home: the folder is private" \
    "$(stat -c %a "$cli_home/.local/share/lurovan")" 700
env -i PATH="$PATH" HOME="$cli_home" "$tmp/usr/bin/lurovan-cli" --home add qwxyz >/dev/null
start "$cli_home" --
expect_eq "after --home: the launcher starts in the same folder" "$(started_in)" \
    "$cli_home/.local/share/lurovan"
expect_eq "after --home: the added word is kept" \
    "$(tail -n 1 "$cli_home/.local/share/lurovan/dict5.dat")" "qwxyz"
rm -r "$shipped"
start "$tmp/home3" --
expect "no shipped dictionaries: the launcher fails" test "$status" -ne 0
expect "no shipped dictionaries: the program is not started" test ! -e "$record"
finish
