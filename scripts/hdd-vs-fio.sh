#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the hard-disk test's uncached write and read phases against fio doing
# the same work: one job, O_DIRECT, synchronous transfers of the test's block
# size, a sequential write of as many bytes as the test wrote, then a
# sequential read of that file, in the same directory. The tools take turns
# over several rounds because disk figures wander between runs. Last, fio does
# the same passes as a disk's rated speed is measured, 1 MiB requests with 32
# in flight (libaio), to show how far the test's one 64 KiB request at a time
# lies below it.
#
# usage: scripts/hdd-vs-fio.sh [DIRECTORY]   (default: $HOME, the test's drive C)
# environment: BUILD_DIR (default: build), ROUNDS (9), WRITE_SECONDS (3)
set -euo pipefail

dir=${1:-$HOME}
build=${BUILD_DIR:-build}
rounds=${ROUNDS:-9}
seconds=${WRITE_SECONDS:-3}
here=$(cd "$(dirname "$0")" && pwd)

"$here/install-deps.sh" ci
cmake --build "$build" --target kelvo_hdd_phases >/dev/null
phases=$(find "$build" -type f -name kelvo_hdd_phases -perm -u+x | head -n 1)
fio_file="$dir/fio-testfile.tmp"
trap 'rm -f "$fio_file"' EXIT

# Bytes per second of one fio pass over the file.
# The engine's options (a queue depth) may follow.
fio_pass() {
    local rw=$1 bs=$2 bytes=$3 field
    shift 3
    [ "$rw" = write ] && field=48 || field=7
    fio --name="hdd-$rw" --filename="$fio_file" --rw="$rw" --bs="$bs" --size="$bytes" \
        --direct=1 --ioengine=psync --numjobs=1 --fallocate=none "$@" \
        --output-format=terse --terse-version=3 | awk -F';' -v f="$field" '{printf "%.0f\n", $f * 1024}'
}

median() { sort -n | awk '{v[NR] = $1} END {printf "%.0f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

worker_round() {
    local worker_write worker_read
    read -r block worker_bytes worker_write worker_read < <("$phases" "$dir" "$seconds" |
        sed -E 's/block=([0-9]+) bytes=([0-9]+) write=([0-9]+) read=([0-9]+)/\1 \2 \3 \4/')
    worker_writes+=("$worker_write")
    worker_reads+=("$worker_read")
}

fio_round() {
    rm -f "$fio_file"
    fio_writes+=("$(fio_pass write "$block" "$bytes")")
    fio_reads+=("$(fio_pass read "$block" "$bytes")")
    rm -f "$fio_file"
}

worker_writes=() worker_reads=() fio_writes=() fio_reads=()
worker_round  # fixes the block size and the amount of work for fio
bytes=$worker_bytes
printf '%-6s %16s %16s %16s %16s\n' round "worker write" "fio write" "worker read" "fio read"
for ((r = 1; r <= rounds; r++)); do
    if ((r % 2)); then fio_round; worker_round; else worker_round; fio_round; fi
    i=$((${#fio_writes[@]} - 1))
    printf '%-6s %16s %16s %16s %16s\n' "$r" "${worker_writes[-1]}" "${fio_writes[$i]}" \
        "${worker_reads[-1]}" "${fio_reads[$i]}"
done
# The first worker round only sized the work.
worker_writes=("${worker_writes[@]:1}")
worker_reads=("${worker_reads[@]:1}")

mw=$(printf '%s\n' "${worker_writes[@]}" | median)
fw=$(printf '%s\n' "${fio_writes[@]}" | median)
mr=$(printf '%s\n' "${worker_reads[@]}" | median)
fr=$(printf '%s\n' "${fio_reads[@]}" | median)
echo "directory $dir, block $block bytes, $bytes bytes a pass, $rounds rounds (bytes per second)"
printf 'median write: worker %s, fio %s, ratio %s\n' "$mw" "$fw" "$(awk -v a="$mw" -v b="$fw" 'BEGIN {printf "%.3f", a / b}')"
printf 'median read:  worker %s, fio %s, ratio %s\n' "$mr" "$fr" "$(awk -v a="$mr" -v b="$fr" 'BEGIN {printf "%.3f", a / b}')"

deep=(--ioengine=libaio --iodepth=32)
deep_writes=() deep_reads=()
for ((r = 1; r <= 3; r++)); do
    rm -f "$fio_file"
    deep_writes+=("$(fio_pass write 1M "$bytes" "${deep[@]}")")
    deep_reads+=("$(fio_pass read 1M "$bytes" "${deep[@]}")")
done
rm -f "$fio_file"
printf 'fio, 1 MiB requests, queue depth 32, median of 3: write %s, read %s\n' \
    "$(printf '%s\n' "${deep_writes[@]}" | median)" "$(printf '%s\n' "${deep_reads[@]}" | median)"
