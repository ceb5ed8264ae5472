#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How often `kelvo-cli compare` claims a difference that is not there, and
# whether it finds one that is.
#
# A/A: the same build runs the CPU test RUNS times on each side, ROUNDS times
# over, and compare judges each pair; a 95 % interval should claim a
# difference in about 1 round of 20. A/B: the NEW side runs with both its
# workers on one CPU, about half the speed, which compare must call slower.
# Both sides are pinned to the two CPUs that were idlest when the script began.
#
# Usage: benchmarks/compare-false-alarms.sh [KELVO_CLI] [ROUNDS] [RUNS] [SECONDS]
set -euo pipefail
cli=${1:-build/bin/kelvo-cli}
rounds=${2:-10}
runs=${3:-5}
seconds=${4:-10}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpus=$("$here/idlest-cpus.sh" 2)
one=${cpus%%,*}

side() {  # CPUS OUTPUT
    taskset -c "$1" "$cli" cpu --runs "$runs" --seconds "$seconds" --json >"$2" 2>/dev/null
}

verdict() {  # BASE NEW
    local status=0
    "$cli" compare --json "$1" "$2" >"$scratch/compare.json" || status=$?
    [ "$status" -eq 0 ] || { echo "compare failed with $status" >&2; exit 1; }
    python3 -c 'import json, sys
t = json.load(open(sys.argv[1]))["tests"][0]
i = t["interval_percent"]
print("%-13s %+6.2f %%  (%+6.2f %% to %+6.2f %%)  p = %.4f" % (t["verdict"],
      t["difference_percent"], i["low"], i["high"], t["mann_whitney"]["p_value"]))' \
        "$scratch/compare.json"
}

echo "kelvo-cli cpu, $runs runs of $seconds s a side, on CPUs $cpus; load $(cut -d' ' -f1-3 /proc/loadavg)"
claims=0
for round in $(seq 1 "$rounds"); do
    side "$cpus" "$scratch/a.json"
    side "$cpus" "$scratch/b.json"
    line=$(verdict "$scratch/a.json" "$scratch/b.json")
    echo "A/A $round: $line"
    case $line in no_difference*) ;; *) claims=$((claims + 1)) ;; esac
done
echo "A/A: a difference claimed in $claims of $rounds rounds"

side "$cpus" "$scratch/a.json"
side "$one" "$scratch/b.json"
line=$(verdict "$scratch/a.json" "$scratch/b.json")
echo "A/B (NEW's two workers on CPU $one alone): $line"
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
case $line in slower*) ;; *) echo "the slowed side was not found slower" >&2; exit 1 ;; esac
