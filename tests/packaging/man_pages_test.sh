#!/usr/bin/env bash
# The manual pages format without a warning, and lurovan-cli's page tells of
# every command and option that its --help lists.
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
finish
