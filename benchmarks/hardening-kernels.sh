#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times one cycle of each CPU and FPU kernel (kelvo_benchmarks --benchmark_filter=Cycle)
# built with Debian's hardening flags and without them, side by side: the two
# builds take turns over several rounds, pinned to the same CPU, and the
# median of each kernel's per-round medians is compared.
#
# usage: benchmarks/hardening-kernels.sh
# environment: BUILD_DIR (default: build, hardened), PLAIN_BUILD_DIR (build-plain,
#              made here with -DKELVO_HARDENING=OFF), ROUNDS (6), CPU (the idlest one)
set -euo pipefail

hardened=${BUILD_DIR:-build}
plain=${PLAIN_BUILD_DIR:-build-plain}
rounds=${ROUNDS:-6}
here=$(cd "$(dirname "$0")" && pwd)

[ -e "$plain/CMakeCache.txt" ] ||
    cmake -S "$here/.." -B "$plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_HARDENING=OFF \
        -DKELVO_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
for build in "$hardened" "$plain"; do cmake --build "$build" --target kelvo_benchmarks >/dev/null; done
cpu=${CPU:-$("$here/idlest-cpus.sh" 1)}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
run() {  # build label
    taskset -c "$cpu" "$1/bin/kelvo_benchmarks" --benchmark_filter=Cycle \
        --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v label="$2" '$1 ~ /_median"$/ {gsub(/"/, "", $1); sub(/\/repeats.*/, "", $1); print label, $1, $3}' \
            >>"$results"
}
for ((r = 1; r <= rounds; r++)); do
    if ((r % 2)); then run "$hardened" hardened; run "$plain" plain; else run "$plain" plain; run "$hardened" hardened; fi
done
echo "CPU $cpu, $rounds rounds; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$results" <<'PYTHON'
import collections, statistics, sys
times = collections.defaultdict(list)
for line in open(sys.argv[1]):
    label, kernel, ns = line.split()
    times[(kernel, label)].append(float(ns))
print(f"{'kernel':16} {'plain ms':>9} {'hardened ms':>12} {'hardened/plain':>15}")
for kernel in sorted({k for k, _ in times}):
    p = statistics.median(times[(kernel, "plain")])
    h = statistics.median(times[(kernel, "hardened")])
    print(f"{kernel:16} {p:9.3f} {h:12.3f} {h / p:15.3f}")
PYTHON
