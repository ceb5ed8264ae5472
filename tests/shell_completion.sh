#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What kelvo-cli's completion script offers after a table of command lines,
# asked of the shell itself: bash's completion function, fish's `complete -C`;
# zsh's script is checked for its syntax (completing needs a terminal there).
# Exits 77 (skipped) when the shell is not installed.
# Usage: shell_completion.sh bash|zsh|fish SCRIPT KELVO-CLI
set -uo pipefail
shell=${1:?usage: $0 bash|zsh|fish SCRIPT KELVO-CLI}
script=$(realpath "${2:?}")
cli=$(realpath "${3:?}")
if ! command -v "$shell" >/dev/null; then
    echo "$shell is not installed: its completion is not checked"
    exit 77
fi
# The completions run "kelvo-cli partitions": the built one, found as a user's would be.
PATH=$(dirname "$cli"):$PATH
export PATH
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/runs"
touch "$scratch/base.json" "$scratch/new.json" "$scratch/curve.svg"
cd "$scratch" || exit 1
letters=$(kelvo-cli partitions 2>/dev/null | sed -n 's/^\([C-Z]\):.*/\1/p' | sort | tr '\n' ' ')
[ -n "$letters" ] || echo "kelvo-cli partitions lists no partition here: --partition offers none"

# The words offered for the command line, the last word being completed, sorted, one space each.
offered_bash() {
    bash --norc --noprofile -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _kelvo_cli 2>/dev/null
        [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"' bash "$script" "$@" |
        sed 's|/$||' | sort | tr '\n' ' '
}
# fish takes the line as typed; "=" is part of the word there.
offered_fish() {
    local line=$*
    [[ $line == *= ]] || [ "${!#}" != "" ] || line+=" "
    fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$script" "$line" |
        cut -f1 | sed 's/^--[a-z-]*=//; s|/$||' | sort | tr '\n' ' '
}

failed=0
check() {
    local expected=$1 got
    shift
    got=$("offered_$shell" "$@")
    if [ "$got" != "$expected" ]; then
        echo "$shell, '$*': offered \"$got\", expected \"$expected\""
        failed=1
    fi
}

case $shell in
    zsh)
        zsh -n "$script" || failed=1
        head -1 "$script" | grep -qx '#compdef kelvo-cli' || { echo "no #compdef line"; failed=1; }
        ;;
    bash | fish)
        check "compare cpu " kelvo-cli c
        check "--runs " kelvo-cli cpu --ru
        check "2d cpu fpu hdd " kelvo-cli database ""
        check "partitions " kelvo-cli pa
        check "--copies " kelvo-cli fpu --cop
        # all saves no results file, and compare runs no test.
        check "" kelvo-cli all --sa
        check "--fail-if-slower " kelvo-cli compare --fa
        check "auto " kelvo-cli hdd --runs ""
        check "$letters" kelvo-cli hdd --partition ""
        check "base.json curve.svg new.json runs " kelvo-cli compare ""
        check "base.json curve.svg new.json runs " kelvo-cli cpu --save ""
        check "" kelvo-cli cpu --seconds ""
        check "" kelvo-cli partitions ""
        ;;
esac
# fish offers every file for a picture, the .svg ones first.
if [ "$shell" = fish ]; then
    check "base.json curve.svg new.json runs " kelvo-cli cpu --scaling --plot ""
fi
if [ "$shell" = bash ]; then
    check "curve.svg runs " kelvo-cli cpu --scaling --plot ""
    check "$letters" kelvo-cli hdd --partition = ""
    check "runs " kelvo-cli import --data-dir ""
fi
[ "$failed" -eq 0 ] && echo "kelvo-cli's $shell completion: all good"
exit "$failed"
