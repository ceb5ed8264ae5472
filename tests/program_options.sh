#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each program given answers --help with its usage and --version with its
# version and licence, on standard output, exit status 0, with no display.
# Usage: program_options.sh PROGRAM...
set -uo pipefail
failed=0
fail() {
    echo "$*"
    failed=1
}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for program in "$@"; do
    name=$(basename "$program")
    for option in --help --version; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" 2>"$errors")
        status=$?
        err=$(cat "$errors")
        [ "$status" -eq 0 ] || fail "$name $option: exit status $status"
        [ -z "$err" ] || fail "$name $option wrote to standard error: $err"
        case $option in
            --help) first="Usage: $name " ;;
            --version) first="$name (Kelvo Benchmark) " ;;
        esac
        [[ $out == "$first"* ]] || fail "$name $option: output starts \"${out%%$'\n'*}\""
    done
    version=$("$program" --version)
    [[ $version == *"License GPLv3+"* ]] || fail "$name --version names no licence"
done
[ "$failed" -eq 0 ] && echo "--help and --version of $#: all good"
exit "$failed"
