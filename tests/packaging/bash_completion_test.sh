#!/usr/bin/env bash
# The bash completion of lurovan-cli offers the commands, the options that
# fit where the cursor is, and directories after -C.
source "$(dirname "$0")/lib.sh"
source "$STAGE/usr/share/bash-completion/completions/lurovan-cli"

expect_eq "completion is registered" "$(complete -p lurovan-cli)" "complete -F _lurovan_cli lurovan-cli"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/sub one" "$dir/sub2"
touch "$dir/subfile"

# complete_line LINE: what completing the last word of LINE offers, sorted.
complete_line() {
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _lurovan_cli lurovan-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|'
}

cases=(
    # line | offers
    "lurovan-cli |add|decode|encode|read|spell"
    "lurovan-cli de|decode"
    "lurovan-cli -|--help|--home|--version|-C"
    "lurovan-cli --home |add|decode|encode|read|spell"
    "lurovan-cli decode --|--|--full|--help|--raw"
    "lurovan-cli encode -|--|--help|--raw"
    "lurovan-cli add --r|--raw"
    "lurovan-cli -C $dir decode --f|--full"
    "lurovan-cli -C $dir/su|$dir/sub one|$dir/sub2"
    "lurovan-cli -C $dir |add|decode|encode|read|spell"
    "lurovan-cli spell --s|--spell-all"
    "lurovan-cli spell --m|--max-words"
    "lurovan-cli spell --top |"
    "lurovan-cli read -|--|--help|--json|--region"
    "lurovan-cli decode 228 |"
    "lurovan-cli decode -- --f|"
    "lurovan-cli --version decode --r|--raw"
)
for case in "${cases[@]}"; do
    line=${case%%|*}
    expect_eq "completing '$line'" "$(complete_line "$line")" "${case#*|}"
done
finish
