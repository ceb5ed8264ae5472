#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the peak memory of `kelvo-cli database cpu`, as text and as JSON,
# over a generated CPU database (1,000,000 records, about 57 MB, by default),
# against the file's size. The listing holds only the records' scores and
# places and streams the rest, so its peak stays under 1.5 x the file's size;
# the script fails when either listing passes that.
#
# usage: benchmarks/database-listing-memory.sh
# environment: BUILD_DIR (default: build), RECORDS (1000000),
#              KEEP (a folder: the database and both listings are left there)
set -euo pipefail

build=${BUILD_DIR:-build}
records=${RECORDS:-1000000}
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=benchmarks/generated-cpu-database.sh
. "$here/benchmarks/generated-cpu-database.sh"

generated_database_folder

status=0
for form in text json; do
    args=(database cpu --data-dir "$folder")
    [ "$form" = json ] && args+=(--json)
    /usr/bin/time -f '%M %e' -o "$folder/peak-$form" "$cli" "${args[@]}" >"$folder/listing-$form"
    read -r peak_kib elapsed < <(tail -n 1 "$folder/peak-$form")
    ratio=$(awk -v p="$peak_kib" -v b="$bytes" 'BEGIN { printf "%.2f", p * 1024 / b }')
    echo "$form: peak $((peak_kib / 1024)) MiB, $ratio x the file, $elapsed s"
    awk -v r="$ratio" 'BEGIN { exit !(r > 1.5) }' && status=1
done
exit $status
