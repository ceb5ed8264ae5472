#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each program given answers --help with its usage and --version with its
# version and licence, on standard output, exit status 0, with no display.
# Under German, the window program's help is German and kelvo-cli's stays
# English. The window program names an option nobody takes on standard error,
# GTK's own options not, and opens its window all the same.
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

# On a display of its own, so that its window meets no other test's.
unknown_option() {
    local program=$1 name xvfb pid expected displays
    name=$(basename "$program")
    if ! command -v Xvfb >/dev/null; then
        echo "no Xvfb: $name --bogus not checked"
        return
    fi
    displays=$(mktemp)
    # The server picks a free display and names it on descriptor 3 once it
    # listens; -noreset, or it would refuse the window while it resets after the
    # program's display check, its first client, has left.
    Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$displays" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 200); do
        [ -s "$displays" ] && break
        sleep 0.05
    done
    DISPLAY=:$(head -n 1 "$displays") "$program" --bogus --class=kelvo-options-test \
        >/dev/null 2>"$errors" &
    pid=$!
    for _ in $(seq 200); do
        grep -q "^Run " "$errors" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    # A program that went on after its message is still there a moment later.
    sleep 1
    if kill "$pid" 2>/dev/null; then
        wait "$pid"
    else
        fail "$name --bogus: ended instead of opening its window"
    fi
    kill "$xvfb"
    wait "$xvfb"
    rm -f "$displays"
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
