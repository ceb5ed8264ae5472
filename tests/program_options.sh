#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each program given answers --help with its usage and --version with its
# version and licence, on standard output, exit status 0, with no display.
# Under German, the window program's help is German and kelvo-cli's stays
# English. Given a display, the window program names an option nobody takes
# on standard error, GTK's own options not, and opens its window all the same.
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

german_help() {
    local program=$1 name expected out
    name=$(basename "$program")
    if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
        echo "no de_DE.UTF-8 locale: $name --help under German not checked"
        return
    fi
    case $name in
        kelvo-benchmark) expected="Aufruf: $name " ;;
        *) expected="Usage: $name " ;;
    esac
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=de_DE.UTF-8 LANGUAGE=de "$program" --help)
    [[ $out == "$expected"* ]] || fail "$name --help under German starts \"${out%%$'\n'*}\""
}

unknown_option() {
    local program=$1 name pid expected
    name=$(basename "$program")
    if [ -z "${DISPLAY:-}" ]; then
        echo "no display: $name --bogus not checked"
        return
    fi
    "$program" --bogus --class=kelvo-options-test >/dev/null 2>"$errors" &
    pid=$!
    for _ in $(seq 200); do
        grep -q "^Run " "$errors" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
    else
        wait "$pid"
        fail "$name --bogus: ended with status $? instead of opening its window"
    fi
    expected="$name: Unknown option --bogus
Run '$name --help' to see a full list of available command line options."
    [ "$(cat "$errors")" = "$expected" ] || fail "$name --bogus wrote: $(cat "$errors")"
}

for program in "$@"; do
    german_help "$program"
    [ "$(basename "$program")" = kelvo-benchmark ] && unknown_option "$program"
done
[ "$failed" -eq 0 ] && echo "the options of $# programs: all good"
exit "$failed"
