#!/usr/bin/env bash
# The package lists of scripts/packages.sh: run.sh installs the run and build
# lists only, so the test tools stay out of them; each package is named once,
# and is a package Debian has (this machine has every one installed).
source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/scripts/packages.sh"

first_use=("${lurovan_run_packages[@]}" "${lurovan_build_packages[@]}")
all=("${first_use[@]}" "${lurovan_test_packages[@]}")
expect_eq "no package is in two lists" "$(printf '%s\n' "${all[@]}" | sort | uniq -d)" ""
for tool in clang llvm clang-format lintian weston openbox icewm xvfb libgtest-dev \
    libbenchmark-dev python3-pyatspi; do
    expect "$tool is a test package" grep -qx -- "$tool" <(printf '%s\n' "${lurovan_test_packages[@]}")
done
missing=$(for p in "${all[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
done)
expect_eq "every listed package is installed here" "$missing" ""
expect "run.sh builds without the test packages" grep -q '^LUROVAN_WITH_TESTS=0 ./scripts/setup.sh' \
    "$SOURCE_DIR/scripts/run.sh"
finish
