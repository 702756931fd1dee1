#!/usr/bin/env bash
# The examples of lurovan-cli in the README and in its manual page run as
# written on the staged install, each in a home folder with nothing in it
# yet, and print what the page shows: its lines that start "lurovan-cli: "
# on standard error, the others on standard output.
source "$(dirname "$0")/lib.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# examples_in_readme: each example as "$ COMMAND" followed by the lines it
# prints, from the console blocks of README.md; examples end at a blank line.
examples_in_readme() {
    awk '/^```console$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$SOURCE_DIR/README.md"
}

# examples_in_manual: the same from the EXAMPLES section of lurovan-cli(1),
# its ".RB "$ " "COMMAND"" lines and their output, roff escapes undone.
examples_in_manual() {
    awk '/^\.SH EXAMPLES/ { inside = 1; next } /^\.SH/ { inside = 0 }
         inside && !/^\.(nf|fi)$/' "$SOURCE_DIR/packaging/lurovan-cli.1.in" |
        sed -e 's/^\.RB "\$ " "\(.*\)"$/$ \1/' -e 's/\\-/-/g' -e 's/\\\\/\\/g'
}

# run_examples WHERE: runs each example read from standard input.
run_examples() {
    local where=$1 line command="" out="" err="" count=0
    check() {
        [[ -n $command ]] || return 0
        count=$((count + 1))
        local home
        home=$(mktemp -d "$tmp/home.XXXXXX")
        while [[ $out == *$'\n' ]]; do out=${out%$'\n'}; done
        (cd "$home" && env -i PATH="$STAGE/usr/bin:/usr/bin:/bin" HOME="$home" LC_ALL=C.UTF-8 \
            bash -c "$command" >"$tmp/out" 2>"$tmp/err")
        local status=$?
        expect_eq "$where: '$command' exits with 0" "$status" 0
        expect_eq "$where: '$command' prints" "$(<"$tmp/out")" "$out"
        expect_eq "$where: '$command' tells" "$(<"$tmp/err")" "$err"
        command="" out="" err=""
    }
    while IFS= read -r line; do
        if [[ $line == '$ '* ]]; then
            check
            command=${line#'$ '}
        elif [[ -z $line ]]; then
            # A blank line inside an example's output is kept; at its end
            # it is lost, as $(...) loses it.
            [[ -n $command ]] && out+=$'\n'
        elif [[ $line == 'lurovan-cli: '* ]]; then
            err+=${err:+$'\n'}$line
        else
            out+=${out:+$'\n'}$line
        fi
    done
    check
    ((count > 0)) || fail "$where holds no example"
}

run_examples README.md < <(examples_in_readme)
run_examples lurovan-cli.1 < <(examples_in_manual)

# --home read, which no page shows, works right after install too.
home=$(mktemp -d "$tmp/home.XXXXXX")
read=$(cd "$home" && env -i HOME="$home" LC_ALL=C.UTF-8 "$STAGE/usr/bin/lurovan-cli" \
    --home read 1-800-FLOWERS 2>&1)
expect_eq "--home read in a fresh home" "$read" "$(cd "$home" && env -i LC_ALL=C.UTF-8 \
    "$STAGE/usr/bin/lurovan-cli" read 1-800-FLOWERS 2>&1)"
expect "--home read made the home folder ready" test -f "$home/.local/share/lurovan/dict1.dat"
finish
