#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the 2D test's three phases against x11perf's nearest tests on one
# private Xvfb display (24-bit): image text against -fitext, outlined filled
# 150x90 ellipses with a fresh brush each against 100-pixel filled circles
# (-fellipse100), and full-window pixmap copies against 500x500 ones
# (-copypixwin500). The work differs, so there is no pass mark; a rate far
# below x11perf's points at a wait for the server inside a timed loop.
#
# usage: scripts/2d-vs-x11perf.sh [SECONDS_PER_PHASE]   (default 3)
# environment: BUILD_DIR (default: build)
set -euo pipefail

seconds=${1:-3}
build=${BUILD_DIR:-build}
here=$(cd "$(dirname "$0")" && pwd)

"$here/install-deps.sh" ci
cmake --build "$build" --target kelvo-2d-run >/dev/null
runner=$(find "$build" -type f -name kelvo-2d-run -perm -u+x | head -n 1)

display=
for n in 90 91 92 93 94 95 96 97 98 99; do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || { echo "no free display among :90..:99" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; true' EXIT
for _ in $(seq 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done

echo "Kelvo 2D test, $seconds s per phase, on Xvfb $display..."
ours=$(DISPLAY=$display "$runner" "$seconds")
echo "x11perf, 3 rounds of $seconds s per test..."
theirs=$(x11perf -display "$display" -repeat 3 -time "$seconds" \
    -fitext -fellipse100 -copypixwin500)

our_rate() { awk -v k="$1" '$1 == k {print $2}' <<<"$ours"; }
# The average of x11perf's rounds, from its "trep" line.
their_rate() { grep -F "$1" <<<"$theirs" | grep trep | sed -E 's/.*\( *([0-9.]+)\/sec\).*/\1/'; }

chars=$(our_rate text)
ellipses=$(our_rate ellipses)
frames=$(our_rate copy)
x_chars=$(their_rate "Char in 80-char image line")
x_ellipses=$(their_rate "100-pixel filled ellipse")
x_copies=$(their_rate "Copy 500x500 from pixmap to window")

# A frame is two 640x480 copies, each half outside the window: together
# they cover the window once, so that is the area drawn.
awk -v c="$chars" -v e="$ellipses" -v f="$frames" \
    -v xc="$x_chars" -v xe="$x_ellipses" -v xp="$x_copies" 'BEGIN {
    printf "\n%-22s %16s %16s %8s\n", "", "Kelvo 2D test", "x11perf", "ratio"
    printf "%-22s %16.0f %16.0f %8.2f\n", "characters/s", c, xc, c / xc
    printf "%-22s %16.0f %16.0f %8.2f\n", "ellipses/s", e, xe, e / xe
    printf "%-22s %16.3g %16.3g %8.2f\n", "pixels/s (drawn)", f * 640 * 480, xp * 500 * 500,
           f * 640 * 480 / (xp * 500 * 500)
    printf "\nKelvo: %.0f frames/s of two 640x480 copies; x11perf: %.0f copies/s of 500x500.\n", f, xp
    printf "Text: 16-character strings against 80-character lines, both image text in 6x13 (fixed).\n"
    printf "Ellipses: 150x90 filled, outlined, a brush made and freed each, against 100-pixel filled circles.\n"
}'
