#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much the CPU (or FPU) test's matrix rate hangs on where its loops lie,
# and how the program stands against the best place there is. Builds the bare
# kernel (kelvo_bare_matrix_kernel) again at each place of the sweep: its
# loops aligned to 1 (not at all), 16, 32 and 64 bytes, then unaligned with
# the product's code moved 0, 8, ..., 56 bytes along from a 64-byte function
# start (KELVO_BARE_SHIFT). Then runs every variant and kelvo-cli in rounds,
# each round in another order, pinned to the same two CPUs, and prints each
# variant's median rate beside where its product's inner loop starts in a
# 64-byte line, then each program's median ratio to the best variant of the
# same round. The program holds its place when that ratio is at least 0.97.
#
# usage: benchmarks/placement-sweep.sh [cpu|fpu]   (default: cpu)
# environment: BUILD_DIR (default: build), ROUNDS (5), RUN_SECONDS (4),
#              CPUS (the two idlest), PROGRAMS (kelvo-cli builds to set against
#              the best, default BUILD_DIR's)
set -euo pipefail

test=${1:-cpu}
case $test in cpu | fpu) ;; *) echo "usage: $0 [cpu|fpu]" >&2; exit 2 ;; esac
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${BUILD_DIR:-build}" && pwd)
rounds=${ROUNDS:-5}
seconds=${RUN_SECONDS:-4}
cpus=${CPUS:-$("$here/idlest-cpus.sh" 2)}
read -r -a programs <<<"${PROGRAMS:-$build/bin/kelvo-cli}"

cmake --build "$build" --target kelvo-cli kelvo_bare_matrix_kernel >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The bare kernel's own compile and link commands, with the sweep's flags
# last so that they win, and the scratch folder's object and program.
compile=$(python3 - "$build/compile_commands.json" <<'PYTHON'
import json, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith("benchmarks/bare_matrix_kernel.cpp"):
        print(entry["command"])
PYTHON
)
link=$(cat "$build/benchmarks/CMakeFiles/kelvo_bare_matrix_kernel.dir/link.txt")
object=CMakeFiles/kelvo_bare_matrix_kernel.dir/bare_matrix_kernel.cpp.o
[ -n "$compile" ] || { echo "no compile command for the bare kernel in $build" >&2; exit 1; }

variants=()
build_variant() {  # name flags...
    local name=$1
    shift
    (cd "$build/benchmarks" &&
        ${compile/-o $object/-o $scratch/$name.o} "$@" &&
        ${link/$object -o ..\/bin\/kelvo_bare_matrix_kernel/$scratch/$name.o -o $scratch/$name})
    variants+=("$name")
}
for align in 1 16 32 64; do build_variant "align-$align" -falign-loops="$align"; done
for shift in 0 8 16 24 32 40 48 56; do
    build_variant "shift-$shift" -falign-loops=1 -DKELVO_BARE_SHIFT="$shift"
done

# Where the product's inner loop starts in its 64-byte line.
element=$([ "$test" = cpu ] && echo int || echo double)
loop_offset() {
    "$here/../scripts/check-kernel-placement.sh" "$scratch/$1.o" 2>/dev/null |
        awk -v fn="Multiply<$element>" 'index($0, fn) { sub(/ bytes.*/, ""); print $NF; exit }'
}

rate() {  # variant name, or a kelvo-cli
    if [ -x "$scratch/$1" ]; then
        taskset -c "$cpus" "$scratch/$1" "$test" "$seconds"
    else
        taskset -c "$cpus" "$1" "$test" --seconds "$seconds" --json 2>/dev/null |
            python3 -c 'import json, sys; print(json.load(sys.stdin)["rates"][0]["value"])'
    fi
}

echo "$test matrix cycles per minute on CPUs $cpus, $rounds rounds of $seconds s each;" \
    "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
results="$scratch/results"
entries=("${variants[@]}" "${programs[@]}")
for ((r = 0; r < rounds; r++)); do
    for ((i = 0; i < ${#entries[@]}; i++)); do
        entry=${entries[(i + r * 5) % ${#entries[@]}]}
        echo "$r $entry $(rate "$entry")" >>"$results"
    done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
for name in "${variants[@]}"; do echo "$name $(loop_offset "$name")"; done >"$scratch/offsets"

python3 - "$results" "$scratch/offsets" "${programs[@]}" <<'PYTHON'
import collections, statistics, sys
rates = collections.defaultdict(dict)
for line in open(sys.argv[1]):
    round_, entry, rate = line.split()
    rates[entry][int(round_)] = float(rate)
offsets = dict(line.split() for line in open(sys.argv[2]))
programs = sys.argv[3:]
median = {entry: statistics.median(by_round.values()) for entry, by_round in rates.items()}
best = max(offsets, key=median.get)
print(f"{'bare kernel':14} {'loop starts':>11} {'median':>8} {'to best':>8} {'spread':>7}")
for name in offsets:
    values = list(rates[name].values())
    spread = 100 * statistics.median(abs(v - median[name]) for v in values) / median[name]
    print(f"{name:14} {offsets[name] + ' B':>11} {median[name]:8.0f} "
          f"{median[name] / median[best]:8.3f} {spread:6.1f} %")
for program in programs:
    ratios = [rate / rates[best][r] for r, rate in rates[program].items()]
    print(f"{program}: median {median[program]:.0f}, median ratio to {best} of the same round "
          f"{statistics.median(ratios):.3f} (target >= 0.97), rounds {min(ratios):.3f} to "
          f"{max(ratios):.3f}")
PYTHON
