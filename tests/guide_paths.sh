#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The contributors' documents name real places: every path they write in
# backticks, and every link they make, is in the source tree. Files move as
# the code is tidied; a guide that sends a newcomer to a file that has gone
# is worse than none.
#   guide_paths.sh SOURCE_ROOT
# A path in backticks is a word of a span (a span may be a whole command)
# that holds a / or ends in one of the source tree's file extensions, read
# from SOURCE_ROOT. Words with a placeholder (<folder>, *, $) or a quote are
# patterns, not paths; the build folders
# (build/, build-tsan/, ...) are made by the build, and an absolute path or
# one from the home folder is the running system's, not the tree's. A
# link is read from its document's own folder; web links and anchors are left
# out.
set -uo pipefail
root=${1:?usage: guide_paths.sh SOURCE_ROOT}
documents=(CONTRIBUTING.md docs/architecture.md)
failed=0
fail() {
    echo "$*"
    failed=1
}

backticked_paths() {  # document
    # Fenced blocks hold no spans; a span may run over a line's end.
    perl -0777 -ne 's/^```.*?^```//msg; print "$1\n" while /`([^`]*)`/g' "$1" |
        tr -s '[:space:]' '\n' | grep -v "[<>*\$'\"]" |
        grep -E '/|\.(cpp|h|in|sh|py|md|txt|cmake|po|golden|supp|json|png)$' |
        grep -Ev '^(/|~|(build|build-[a-z]+)/)' | sort -u
}

linked_paths() {  # document
    grep -oE '\]\([^)]+\)' "$1" | sed -E 's/^\]\(//; s/\)$//; s/#.*//' |
        grep -Ev '^(https?:|mailto:|$)' | sort -u
}

for document in "${documents[@]}"; do
    if [ ! -f "$root/$document" ]; then
        fail "$document: missing"
        continue
    fi
    count=0
    while IFS= read -r path; do
        count=$((count + 1))
        [ -e "$root/$path" ] || fail "$document names \`$path\`, which is not in the source tree"
    done < <(backticked_paths "$root/$document")
    # A document whose paths all went unseen would pass for a true one.
    [ "$count" -gt 0 ] || fail "$document: no path in backticks found"
    folder=$(dirname "$root/$document")
    while IFS= read -r link; do
        [ -e "$folder/$link" ] || fail "$document links to $link, which is not in the source tree"
    done < <(linked_paths "$root/$document")
done
[ "$failed" -eq 0 ] && echo "every path and link in ${documents[*]} is in the source tree"
exit "$failed"
