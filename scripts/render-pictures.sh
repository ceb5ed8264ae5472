#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the hand-drawn SVG sources in res/icons/ to the PNGs in res/pictures/ that the build
# embeds. The build never runs this: the PNGs are committed. Run it after redrawing a picture.
# Needs rsvg-convert (Debian package librsvg2-bin), which only developers who redraw need, so
# it is deliberately not in scripts/install-deps.sh.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
src=$root/res/icons
out=$root/res/pictures

command -v rsvg-convert >/dev/null || {
    echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2
    exit 1
}

# The button pictures are drawn on their own pixel grid, so they render at their natural size.
render() {  # source.svg output.png [size]
    if [ $# -eq 3 ]; then
        rsvg-convert --width "$3" --height "$3" "$src/$1" --output "$out/$2"
    else
        rsvg-convert "$src/$1" --output "$out/$2"
    fi
}

mkdir -p "$out"
for name in cpu fpu card2d hdd running; do
    render "$name.svg" "$name.png"
done

# The smallest icons have versions of their own, redrawn for their pixel grid.
render kelvo-benchmark-16.svg icon-16.png 16
render kelvo-benchmark-32.svg icon-32.png 32
for size in 48 64 128 256; do
    render kelvo-benchmark.svg "icon-$size.png" "$size"
done
