#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a KELVO_FUZZ build for a number of seconds each,
# JOBS of them at a time, and prints one line of figures per target.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# New inputs that reach new code go to BUILD_DIR/fuzz-corpus/<target>/ (kept
# between runs); a crash leaves its input in BUILD_DIR/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$1
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(results_file database_scan current_record mountinfo cpuinfo record_check proc_stat compare_runs)
jobs=${JOBS:-$(nproc)}

run_one() {
    local target=$1
    local corpus=$build/fuzz-corpus/$target
    local log=$build/fuzz-logs/$target.log
    mkdir -p "$corpus" "$build/fuzz-artifacts" "$build/fuzz-logs"
    # The first folder takes the inputs the run finds; the repo's seeds are only read.
    if "$build/bin/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/fuzz-artifacts/$target-" "$corpus" "fuzz/corpus/$target" \
        >"$log" 2>&1; then
        local done_line
        done_line=$(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1)
        echo "fuzz $target: ${done_line#Done }, corpus $(find "$corpus" -type f | wc -l) inputs"
    else
        echo "fuzz $target: FAILED, see $log; the input is in $build/fuzz-artifacts/"
        grep -E 'ERROR|SUMMARY|==[0-9]+==' "$log" | head -n 20
        return 1
    fi
}

failed=0
running=0
for target in "${targets[@]}"; do
    run_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=$((failed + 1))
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=$((failed + 1))
    running=$((running - 1))
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
