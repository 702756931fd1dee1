#!/usr/bin/env bash
# lintian finds no error in the Debian package; it shows its warnings and
# notes too, for whoever reads the test's output.
source "$(dirname "$0")/lib.sh"
debs=("$DEB_DIR"/*.deb)
lintian --fail-on error --display-info "${debs[@]}"
