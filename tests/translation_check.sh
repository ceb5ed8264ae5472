#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation check can fail: on a scratch copy of po/ whose first
# message with a line break in it lost its German, or was marked fuzzy, it
# fails and says how many messages are unfinished; on the copy as it is, it
# passes.
# Usage: translation_check.sh BUILD-FOLDER
set -uo pipefail
build=${1:?usage: $0 BUILD-FOLDER}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Changes the first entry whose msgid spans lines (the header's does not):
# "blank" empties its msgstr, "fuzzy" marks it fuzzy, "none" leaves it be.
mutate() {
    awk -v mode="$1" 'BEGIN { RS = ""; ORS = "\n\n" }
        !done && mode != "none" && /(^|\n)msgid ""\n"/ {
            if (mode == "blank") sub(/\nmsgstr .*/, "\nmsgstr \"\"")
            if (mode == "fuzzy") $0 = "#, fuzzy\n" $0
            done = 1
        }
        { print }'
}

failed=0
for mode in none blank fuzzy; do
    mkdir -p "$scratch/$mode"
    cp "$root/po/LINGUAS" "$scratch/$mode/"
    for po in "$root"/po/*.po; do
        mutate "$mode" <"$po" >"$scratch/$mode/$(basename "$po")"
    done
    out=$("$root/scripts/check-translations.sh" "$build" "$scratch/$mode" 2>&1)
    status=$?
    case $mode in
        none) [ "$status" -eq 0 ] || { echo "none: the unchanged copy fails: $out"; failed=1; } ;;
        blank) expect="1 untranslated message" ;;
        fuzzy) expect="1 fuzzy translation" ;;
    esac
    if [ "$mode" != none ] && { [ "$status" -eq 0 ] || [[ $out != *"$expect"* ]]; }; then
        echo "$mode: the check did not see it (status $status): $out"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "the translation check fails on a blanked and a fuzzy message: good"
exit "$failed"
