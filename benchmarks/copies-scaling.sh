#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints how the CPU or FPU test's total score grows with parallel copies on
# this machine: kelvo-cli's scaling table (1, 2, 4, ... copies up to one per
# two online CPUs), after the machine's CPU count and load, since other
# programs' load lowers the figures of the larger counts first. With PLOT set
# it also draws the curve, and a PNG of it beside when rsvg-convert is there.
#
# usage: benchmarks/copies-scaling.sh [cpu|fpu]   (default: cpu)
# environment: BUILD_DIR (default: build), RUN_SECONDS (10), PLOT (an .svg path)
set -euo pipefail

test=${1:-cpu}
build=${BUILD_DIR:-build}
seconds=${RUN_SECONDS:-10}
case $test in cpu | fpu) ;; *) echo "usage: $0 [cpu|fpu]" >&2; exit 2 ;; esac

cmake --build "$build" --target kelvo-cli >/dev/null
cli="$build/bin/kelvo-cli"

echo "online CPUs: $(nproc --all), usable here: $(nproc), load average: $(cut -d' ' -f1-3 /proc/loadavg)"
plot=()
[ -n "${PLOT:-}" ] && plot=(--plot "$PLOT")
"$cli" "$test" --scaling --seconds "$seconds" "${plot[@]}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "${PLOT:-}" ] && command -v rsvg-convert >/dev/null; then
    rsvg-convert -o "${PLOT%.svg}.png" "$PLOT"
    echo "picture: $PLOT (and ${PLOT%.svg}.png)"
fi
