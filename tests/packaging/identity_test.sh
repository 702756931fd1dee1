#!/usr/bin/env bash
# Lurovan's licence and the notices of the data it ships are installed; no
# installed file carries an address that does not exist; the addresses and
# the maintainer a packager sets reach the metainfo and the package.
source "$(dirname "$0")/lib.sh"

copyright=$STAGE/usr/share/doc/lurovan/copyright
expect "LICENSE is the MIT licence" grep -qx 'MIT License' "$SOURCE_DIR/LICENSE"
# contains TEXT_FILE: the copyright file holds TEXT_FILE verbatim.
contains() { [[ $(<"$copyright") == *"$(<"$1")"* ]]; }
expect "the copyright file holds LICENSE verbatim" contains "$SOURCE_DIR/LICENSE"
expect "the copyright file holds the word list's notice verbatim" contains "$WORD_LIST_COPYRIGHT"
if [[ ${PHONEWORD_COMMANDS:-1} == 1 ]]; then
    expect "the copyright file holds the SCOWL lists' notice verbatim" contains "$SCOWL_COPYRIGHT"
    expect "the copyright file holds the offensive-word list's licence verbatim" \
        contains "$SOURCE_DIR/phonewords/data/offensive-words.LICENSE"
fi

placeholders=$(grep -rlI 'example\.\(org\|com\|net\)' "$STAGE" | sed "s|^$STAGE||")
expect_eq "no installed file names an example domain" "$placeholders" ""

# A packager's values, in a build folder configured for this test only.
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
if ! cmake -S "$SOURCE_DIR" -B "$build" -DLUROVAN_BUILD_TESTS=OFF \
    -DLUROVAN_HOMEPAGE=https://lurovan.test/ \
    -DLUROVAN_SCREENSHOT_URL=https://lurovan.test/main.png \
    "-DLUROVAN_PACKAGE_MAINTAINER=A Packager <packager@lurovan.test>" >"$build/log" 2>&1; then
    fail "configuring with a packager's values: $(tail -n 5 "$build/log")"
    finish
fi
cpack_value() { sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$build/CPackConfig.cmake"; }
expect_eq "the package's home page" "$(cpack_value CPACK_DEBIAN_PACKAGE_HOMEPAGE)" \
    "https://lurovan.test/"
expect_eq "the package's maintainer" "$(cpack_value CPACK_DEBIAN_PACKAGE_MAINTAINER)" \
    "A Packager <packager@lurovan.test>"
expect "the change log's trailer names the maintainer" \
    grep -q '^ -- A Packager <packager@lurovan.test>  ' "$build/packaging/changelog"
if [[ $WINDOW == 1 ]]; then
    metainfo=$build/packaging/$APP_ID.metainfo.xml
    expect "the metainfo names the home page" \
        grep -q '<url type="homepage">https://lurovan.test/</url>' "$metainfo"
    expect "the metainfo names the screenshot" \
        grep -q '<image type="source">https://lurovan.test/main.png</image>' "$metainfo"
    expect "that metainfo passes appstreamcli" appstreamcli validate --no-net --pedantic "$metainfo"
fi
if cmake -S "$SOURCE_DIR" -B "$build" "-DLUROVAN_PACKAGE_MAINTAINER=nobody" >"$build/log" 2>&1; then
    fail "a maintainer without an address is taken"
else
    expect "a maintainer without an address is refused by name" \
        grep -q 'LUROVAN_PACKAGE_MAINTAINER' "$build/log"
fi
finish
