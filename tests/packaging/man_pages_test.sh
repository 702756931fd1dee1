#!/usr/bin/env bash
# The manual pages format without a warning, each names the other two in SEE
# ALSO, and lurovan-cli's page tells of every command and option that its
# --help lists, with the folder options in the same synopsis.
source "$(dirname "$0")/lib.sh"
man1=$STAGE/usr/share/man/man1
cli=$STAGE/usr/bin/lurovan-cli

for page in "$man1"/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    expect_eq "${page##*/} formats without warnings" "$warnings" ""
done

text=$(MANWIDTH=200 man -l "$man1/lurovan-cli.1.gz" 2>/dev/null | col -b)
help=$("$cli" --help)
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | awk 'NR > 1 && NF { print $1 }')
expect_eq "--help lists the commands" "$(paste -sd" " <<<"$commands")" "decode encode add spell read"
options() { grep -oE '(^|[ ,])--?[A-Za-z][-A-Za-z]*' | tr -d ' ,'; }
words=$(
    echo "$commands"
    options <<<"$help"
    for command in $commands; do "$cli" "$command" --help | options; done
)
for word in $(LC_ALL=C sort -u <<<"$words"); do
    expect "the manual page tells of $word" grep -qF -- "$word" <<<"$text"
done
# The usage line's folder options as the manual's synopsis gives them (the
# manual writes the value's name in italics, in lower case).
globals=$(sed -n 's/^usage: lurovan-cli \(\[[^]]*\]\) decode .*/\1/p' <<<"$help")
expect_eq "--help gives the folder options as one choice" "$globals" "[-C DIR | --home]"
expect "the manual's synopsis gives them alike" grep -qiF -- "lurovan-cli $globals decode" <<<"$text"

for page in lurovan lurovan-cli lurovan-phonewords; do
    [[ -e $man1/$page.1.gz ]] || continue  # a build without that window
    see_also=$(MANWIDTH=200 man -l "$man1/$page.1.gz" 2>/dev/null | col -b |
        sed -n '/^SEE ALSO/,/^[A-Z]/p')
    for other in lurovan lurovan-cli lurovan-phonewords; do
        [[ $other == "$page" ]] && continue
        expect "$page(1) names $other(1) in SEE ALSO" grep -qE "(^|[ ,])$other\(1\)" <<<"$see_also"
    done
done
finish
