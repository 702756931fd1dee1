#!/usr/bin/env bash
# Every installed place that shows the version shows the version record's.
source "$(dirname "$0")/lib.sh"
version=$(record_version)
expect "the version record has a version: '$version'" grep -qE '^[0-9]+(\.[0-9]+)*$' <<<"$version"

expect_eq "lurovan-cli --version" "$("$STAGE/usr/bin/lurovan-cli" --version)" "lurovan-cli $version"
expect_eq "the change log's release" \
    "$(gzip -dc "$STAGE/usr/share/doc/lurovan/changelog.gz" | head -n 1 | cut -d' ' -f2)" "($version)"
pages=(lurovan-cli)
[[ $WINDOW == 1 ]] && pages+=(lurovan)
for page in "${pages[@]}"; do
    expect "the $page manual page's header names Lurovan $version" \
        grep -q "^\.TH .* \"Lurovan $version\"" <(gzip -dc "$STAGE/usr/share/man/man1/$page.1.gz")
done
finish
