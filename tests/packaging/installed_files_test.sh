#!/usr/bin/env bash
# An install into a staging folder puts every file where it belongs.
source "$(dirname "$0")/lib.sh"
check_file_list "the staged install" "$STAGE"
finish
