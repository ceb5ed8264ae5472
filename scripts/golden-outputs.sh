#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records what kelvo-cli prints and writes for a table of command lines, so that a change meant
# to keep behaviour can be shown to keep it byte for byte:
#   scripts/golden-outputs.sh BUILD_DIR OUT_DIR          record into OUT_DIR (made empty first)
#   scripts/golden-outputs.sh --compare OLD_BUILD NEW_BUILD
#                                                        record both, then diff -r them
# Each case runs in a fresh scratch folder (home, data folder with fixture databases, working
# folder with fixture results files, TMPDIR) and leaves in OUT_DIR/CASE its command line, stdout,
# stderr, exit status and every file in the scratch folder afterwards with its mode. Runs use
# --seconds 0, so the processor and 2D rates are 0. What still depends on the machine and the
# moment is normalised by scripts/golden_normalise.py (its header lists exactly which fields).
# Without a display the script runs itself under xvfb-run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --compare ]; then
    [ $# -eq 3 ] || { echo "usage: $0 --compare OLD_BUILD NEW_BUILD" >&2; exit 2; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    "$0" "$2" "$work/old" && "$0" "$3" "$work/new"
    diff -r "$work/old" "$work/new" && echo "golden outputs: the same"
    exit
fi

[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR | --compare OLD_BUILD NEW_BUILD" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
cli=$(cd "$1" && pwd)/bin/kelvo-cli
out=$2
[ -x "$cli" ] || { echo "no kelvo-cli at $cli" >&2; exit 2; }
rm -rf "$out"
mkdir -p "$out"

# Fixture records: each score follows from its rates by its category's formula, and each is
# far above what a 0-second run can reach, so that the neighbours --compare picks stay the same.
database_header() { head -n 1 "$(dirname "$cli")/$1"; }
write_databases() {  # folder
    { database_header CPUDatabase.kvr; printf '%s\n' "[ Fixture CPU A ]" 900000 1000000 \
        700000 "[ Fixture CPU B ]" 800000 900000 600000; } >"$1/CPUDatabase.kvr"
    { database_header FPUDatabase.kvr; printf '%s\n' "[ Fixture FPU ]" 900000 1000000 600000; } \
        >"$1/FPUDatabase.kvr"
    { database_header 2DCardDatabase.kvr; printf '%s\n' "[ Fixture Card ]" 90000000 165000000 \
        0 0; } >"$1/2DCardDatabase.kvr"
    { database_header HDDDatabase.kvr; printf '%s\n' "[ 1000 MB Partition ]" 3515625 \
        4000000000 3000000000; } >"$1/HDDDatabase.kvr"
}
results_file() {  # path banner-name category-line score description count...
    local path=$1 banner=$2 line=$3
    shift 3
    { echo "[Kelvo Benchmark $banner results file, the Kelvo Benchmark project.]"; echo "$line"
      printf '%s\n' "$@"; } >"$path"
}
write_inputs() {  # folder
    results_file "$1/cpu.kvr" CPU "CPU benchmark score:" 3000 "[ New CPU ]" 4000 1000
    results_file "$1/fpu.kvr" FPU "FPU benchmark score:" 2650 "[ New FPU ]" 200 10000
    results_file "$1/2d.kvr" "2D Card" "2D Card benchmark score:" 19636363 "[ New Card ]" \
        9000000 240000 22000
    results_file "$1/hdd.kvr" "Hard Disk" "Hard Disk benchmark score:" 664062 \
        "[ 2000 MB Partition ]" 800000000 500000000
    results_file "$1/wrong-score.kvr" CPU "CPU benchmark score:" 9999 "[ Odd CPU ]" 4000 1000
    results_file "$1/same.kvr" CPU "CPU benchmark score:" 900000 "[ Fixture CPU A ]" 1000000 \
        700000
    results_file "$1/short.kvr" FPU "FPU benchmark score:" 2650 "[ Short FPU ]" 200
    echo "not a results file" >"$1/junk.kvr"
}

# Cases run a few at a time; each has its own scratch folder and output folder.
no_display=0
# The 2D runs read the X server's facts; they run alone, as other clients' load can delay them.
run_case() {
    case $1 in
        2d* | all*) wait; one_case "$@"; return ;;
    esac
    while [ "$(jobs -rp | wc -l)" -ge 6 ]; do wait -n; done
    one_case "$@" &
}
one_case() {  # name args...
    local name=$1
    shift
    local scratch dir flag=()
    scratch=$(mktemp -d)
    mkdir -p "$scratch/home" "$scratch/data" "$scratch/work/in" "$scratch/tmp"
    write_databases "$scratch/data"
    write_inputs "$scratch/work/in"
    dir=$out/$name
    mkdir -p "$dir/files"
    printf '%q ' kelvo-cli "$@" >"$dir/args"
    echo >>"$dir/args"
    local status=0 display=$DISPLAY
    [ "$no_display" = 1 ] && display=
    (cd "$scratch/work" && env HOME="$scratch/home" KELVO_DATA_DIR="$scratch/data" \
        TMPDIR="$scratch/tmp" DISPLAY="$display" LANGUAGE= LC_ALL=C.UTF-8 "$cli" "$@" \
        >"$dir/stdout" 2>"$dir/stderr" </dev/null) || status=$?
    echo "$status" >"$dir/status"
    (cd "$scratch" && find . -mindepth 1 -printf '%P %M\n' | LC_ALL=C sort) >"$dir/files.list"
    (cd "$scratch" && find . -type f -printf '%P\n' | while read -r f; do
        mkdir -p "$dir/files/$(dirname "$f")"
        cp "$f" "$dir/files/$f"
    done)
    case $name in cpu* | fpu* | 2d* | hdd* | all*) flag=(--rates) ;; esac
    find "$dir/stdout" "$dir/stderr" "$dir/files" -type f | while read -r f; do
        python3 "$here/golden_normalise.py" "${flag[@]}" "$scratch" "$f"
    done
    rm -rf "$scratch"
}

for t in cpu fpu 2d hdd; do
    run_case "$t" "$t" --seconds 0
    run_case "$t-json" "$t" --seconds 0 --json
    run_case "$t-runs3" "$t" --seconds 0 --runs 3
    run_case "$t-runs3-json" "$t" --seconds 0 --runs 3 --json
    run_case "$t-save" "$t" --seconds 0 --save saved
    run_case "$t-compare" "$t" --seconds 0 --compare
    run_case "$t-compare-json" "$t" --seconds 0 --compare --json
    run_case "$t-openmetrics" "$t" --seconds 0 --openmetrics m.prom
done
run_case all all --seconds 0
run_case all-json all --seconds 0 --json
run_case all-runs3 all --seconds 0 --runs 3
run_case all-compare all --seconds 0 --compare --openmetrics m.prom
no_display=1
run_case 2d-no-display 2d --seconds 0
run_case all-no-display all --seconds 0 --json
no_display=0
run_case cpu-copies2 cpu --seconds 0 --copies 2
run_case fpu-copies2-json fpu --seconds 0 --copies 2 --json
run_case cpu-copies-all cpu --seconds 0 --copies all
run_case cpu-scaling-plot cpu --scaling --plot curve.svg --seconds 0
run_case cpu-timeline-plot cpu --plot timeline.svg --seconds 0
run_case fpu-scaling-json fpu --scaling --seconds 0 --json
for c in cpu fpu 2d hdd CPU "2D Card" "Hard Disk"; do
    n=${c// /-}
    run_case "database-$n" database "$c"
    run_case "database-$n-json" database "$c" --json
done
run_case database-data-dir database fpu --data-dir ../data
run_case database-unknown database XYZ
run_case import-accepted import in/cpu.kvr in/fpu.kvr in/2d.kvr in/hdd.kvr
run_case import-refused import in/wrong-score.kvr in/same.kvr in/short.kvr in/junk.kvr \
    in/missing.kvr in/cpu.kvr
run_case import-data-dir import --data-dir ../data -- in/fpu.kvr
run_case version --version
run_case help --help
run_case partitions partitions

i=0
while IFS= read -r line; do
    [ -n "$line" ] || continue
    i=$((i + 1))
    eval "run_case usage-$(printf %02d $i) $line"
done <<'EOF'
gpu
--json
CPU
cpu --fast
cpu extra
cpu --seconds
cpu --seconds 65536
cpu --seconds -1
cpu --seconds=10s
cpu --seconds=
cpu --seconds 5 --seconds 6
hdd --partition B
hdd --partition CD
hdd --partition 1
hdd --partition Q
cpu --partition C
cpu --save
cpu --save=
cpu --json --json
cpu --compare=yes
cpu --openmetrics
cpu --openmetrics=
cpu --data-dir a --data-dir b
import
import a.kvr --json
import a.kvr --data-dir
database
database cpu fpu
database cpu --data-dir=
cpu --copies 0
cpu --copies -2
cpu --copies=All
cpu --copies 99999999999999999999
cpu --copies
2d --copies 2
hdd --scaling
cpu --scaling --copies 2
all --plot a.svg
cpu --scaling --plot=
cpu --scaling=yes
cpu --copies 2 --save s
fpu --compare --copies=all --copies 2
cpu --scaling --compare
cpu --copies 2 --openmetrics m.prom
all --copies 2
cpu --runs 2 --copies 2
cpu --runs
cpu --runs 0
cpu --runs 100
cpu --runs=-3
cpu --runs 2.5
cpu --runs 99999999999
cpu --runs 2 --runs 3
all --save out
cpu fpu
hdd --json 2d
cpu cpu
all hdd
fpu all
cpu --fpu
partitions cpu
--version --json
EOF
wait
echo "recorded $(ls "$out" | wc -l) cases in $out"
