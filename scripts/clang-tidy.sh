#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tree's .clang-tidy checks over the program's sources in a build's
# compile_commands.json, one clang-tidy per CPU this process may use, and
# fails on any finding. The build must have been configured (and its
# generated headers built) first: `make` does both.
# The tests are left out unless asked for (scripts/clang-tidy.sh build tests):
# with the test framework's headers they are more than half of the work, which
# would take CI's run past a few minutes on 2 CPUs. The fuzz targets are built
# only in their own folder (make fuzz), so this build's list has none.
# Paths after the build folder, from the tree's top (files or folders, such
# as tests or cli/compare), narrow or widen the run to the sources there.
# Usage: scripts/clang-tidy.sh [build folder [path...]]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
shift $(($# > 0 ? 1 : 0))

if [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy.sh: no $build/compile_commands.json; build first (make)" >&2
    exit 2
fi
for tool in run-clang-tidy clang-tidy; do
    if ! command -v "$tool" >/dev/null; then
        echo "clang-tidy.sh: $tool is missing (bash scripts/install-deps.sh ci)" >&2
        exit 2
    fi
done

output=$(mktemp)
trap 'rm -f "$output"' EXIT
# Only the tree's own sources and headers: the build's generated ones and the
# libraries' are not ours to fix.
ours="^$root/(app|bench|benchmarks|cli|fuzz|platform|res|results|settings|tests|widgets|workers)/"
sources=("^$root/(app|bench|benchmarks|cli|platform|res|results|settings|widgets|workers)/")
if [ $# -gt 0 ]; then sources=("${@/#/^$root/}"); fi
status=0
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -header-filter="$ours" "${sources[@]}" \
    >"$output" 2>&1 || status=$?

# run-clang-tidy echoes each command and clang-tidy counts the suppressed
# warnings of system headers; what is left is findings and failures.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$output" |
    grep -Ev '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter=|^$' || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    printf '%s\n' "$findings"
    echo "clang-tidy.sh: findings in the tree (status $status); fix them, or see .clang-tidy" >&2
    exit 1
fi
echo "clang-tidy.sh: no findings"
