#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the peak memory of `kelvo-cli import` of one new results file into
# a generated CPU database (1,000,000 records, about 57 MB, by default),
# against the database's size. The import looks for a duplicate record by
# reading the database through once, holding one record at a time, so its
# peak stays under 1.5 x the file's size; the script fails when it passes that.
#
# usage: benchmarks/import-memory.sh
# environment: BUILD_DIR (default: build), RECORDS (1000000),
#              KEEP (a folder: the database and the results file are left there)
set -euo pipefail

build=${BUILD_DIR:-build}
records=${RECORDS:-1000000}
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=benchmarks/generated-cpu-database.sh
. "$here/benchmarks/generated-cpu-database.sh"

generated_database_folder

# A results file as "Save to file..." writes it, of a machine the database
# does not hold; its score follows from its rates by the CPU formula.
printf '%s\r\n' "[Kelvo Benchmark CPU results file, the Kelvo Benchmark project.]" \
    "CPU benchmark score:" 25000 "[ Imported CPU, 3000 MHz ]" 30000 15000 >"$folder/run.kvr"

/usr/bin/time -f '%M %e' -o "$folder/peak" \
    "$cli" import "$folder/run.kvr" --data-dir "$folder" >"$folder/said"
read -r peak_kib elapsed < <(tail -n 1 "$folder/peak")
ratio=$(awk -v p="$peak_kib" -v b="$bytes" 'BEGIN { printf "%.2f", p * 1024 / b }')
echo "import: $(cat "$folder/said"); peak $((peak_kib / 1024)) MiB, $ratio x the file, $elapsed s"
awk -v r="$ratio" 'BEGIN { exit !(r > 1.5) }' && exit 1
exit 0
