#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the CPU (or FPU) test's matrix rate against the bare kernel
# (kelvo_bare_matrix_kernel: the same loop with A, B and C allocated one by
# one), both pinned to the same two CPUs, in interleaved pairs whose order
# alternates so that a machine whose speed drifts drifts for both alike.
# Prints each pair, then the median ratio of the test to the bare kernel and
# each side's spread (the median absolute deviation as a percentage of the
# median). The test's layout is sound when the ratio is at least 0.98 and its
# spread is no wider than the bare kernel's.
#
# usage: benchmarks/matrix-layout.sh [cpu|fpu]   (default: cpu)
# environment: BUILD_DIR (default: build), PAIRS (20), RUN_SECONDS (5), CPUS (the two idlest),
#              CLI (another build's kelvo-cli to set against the same bare kernel)
set -euo pipefail

test=${1:-cpu}
build=${BUILD_DIR:-build}
pairs=${PAIRS:-20}
seconds=${RUN_SECONDS:-5}
cpus=${CPUS:-$("$(dirname "$0")/idlest-cpus.sh" 2)}
case $test in cpu | fpu) ;; *) echo "usage: $0 [cpu|fpu]" >&2; exit 2 ;; esac

cmake --build "$build" --target kelvo-cli kelvo_bare_matrix_kernel >/dev/null
cli=${CLI:-$build/bin/kelvo-cli}
bare="$build/bin/kelvo_bare_matrix_kernel"

program_rate() {
    taskset -c "$cpus" "$cli" "$test" --seconds "$seconds" --json 2>/dev/null |
        python3 -c 'import json, sys; print(json.load(sys.stdin)["rates"][0]["value"])'
}
bare_rate() { taskset -c "$cpus" "$bare" "$test" "$seconds"; }

echo "$test matrix cycles per minute on CPUs $cpus, $seconds s each;" \
    "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "pair  kelvo-cli  bare  ratio"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((i = 1; i <= pairs; i++)); do
    if ((i % 2)); then
        program=$(program_rate)
        kernel=$(bare_rate)
    else
        kernel=$(bare_rate)
        program=$(program_rate)
    fi
    echo "$program $kernel" >>"$results"
    awk -v i="$i" '{ printf "%4d  %9d  %5d  %.3f\n", i, $1, $2, $1 / $2 }' <<<"$program $kernel"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$results" <<'PYTHON'
import statistics, sys
pairs = [tuple(map(float, line.split())) for line in open(sys.argv[1])]
def spread(values):
    median = statistics.median(values)
    return 100 * statistics.median(abs(v - median) for v in values) / median
program = [p for p, _ in pairs]
bare = [b for _, b in pairs]
ratio = statistics.median(p / b for p, b in pairs)
print(f"median ratio {ratio:.3f} (target >= 0.98); spread: kelvo-cli {spread(program):.1f} %, "
      f"bare kernel {spread(bare):.1f} %")
print(f"medians: kelvo-cli {statistics.median(program):.0f}, bare kernel {statistics.median(bare):.0f}")
PYTHON
