#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks every translation in po/ against the template the build extracted
# (BUILD/po/kelvo-benchmark.pot): msgfmt --check passes, and every message of
# the template has a translation that is neither missing nor fuzzy. Lists the
# messages that are not, so a translator sees what to do next.
# Usage: scripts/check-translations.sh BUILD-FOLDER [PO-FOLDER]
set -euo pipefail

build=${1:?usage: $0 BUILD-FOLDER}
root=$(cd "$(dirname "$0")/.." && pwd)
podir=${2:-$root/po}
pot=$build/po/kelvo-benchmark.pot
[ -f "$pot" ] || { echo "no template $pot: build the target kelvo-pot first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
while read -r lang; do
    case $lang in '' | '#'*) continue ;; esac
    po=$podir/$lang.po
    if ! msgfmt --check --check-accelerators=\& -o /dev/null "$po"; then
        echo "$lang: msgfmt --check fails" >&2
        status=1
        continue
    fi
    msgmerge --quiet --no-fuzzy-matching -o "$scratch/$lang.po" "$po" "$pot"
    # msgfmt's own count decides; messages the sources no longer have
    # (obsolete ones) are not counted.
    stats=$(LC_ALL=C msgfmt --statistics -o /dev/null "$scratch/$lang.po" 2>&1)
    if [[ $stats == *fuzzy* || $stats == *untranslated* ]]; then
        echo "$lang: $stats" >&2
        echo "$lang: messages of the template without a finished translation:" >&2
        msgattrib --no-obsolete --no-wrap --untranslated "$scratch/$lang.po" >&2
        msgattrib --no-obsolete --no-wrap --only-fuzzy "$scratch/$lang.po" >&2
        status=1
    fi
done <"$podir/LINGUAS"
exit $status
