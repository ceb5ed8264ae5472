#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The false-claim rates of `compare` on A/A runs of sizes 3 to 200 a side,
# balanced and not, with normal, skewed and tied noise (a Monte Carlo grid,
# seeded, so the table is the same each time). Exits 1 when a row claims a
# difference more than 1.5 points more often than the verdict's level allows.
#   benchmarks/compare-calibration.sh [BUILD_DIR [ROUNDS]]
set -eu
build=${1:-build}
rounds=${2:-4000}
program="$build/bin/kelvo_compare_calibration"
[ -x "$program" ] || { echo "$program: not built (cmake --build $build)" >&2; exit 1; }
exec taskset -c 0-10 "$program" "$rounds"
