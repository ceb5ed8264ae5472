#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What kelvo-cli answers to a table of command lines: its exit status, its
# standard error and its standard output, the output of runs through a filter
# that keeps what does not vary from run to run or machine to machine. The
# answers are compared with the transcript in tests/cli/command_lines.golden;
# with --record the transcript is written anew (look at its diff before you
# commit it).
# Usage: command_lines.sh KELVO-CLI VERSION [--record]
set -uo pipefail
cli=${1:?usage: $0 KELVO-CLI VERSION [--record]}
version=${2:?usage: $0 KELVO-CLI VERSION [--record]}
record=${3:-}
cli=$(realpath "$cli")
golden="$(cd "$(dirname "$0")" && pwd)/cli/command_lines.golden"
fixtures="$(cd "$(dirname "$0")" && pwd)/fixtures/compare"
# The rows' folders lie where the test runs, in the build tree as the other
# command tests' do, not in /tmp: a /tmp on tmpfs offers no drive C.
scratch=$(mktemp -d "$PWD/command-lines.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
most=$((4 * $(getconf _NPROCESSORS_ONLN)))

# The filters of standard output.
whole() { cat; }
none() { cat >/dev/null; }
completed() { grep -E 'completed successfully|^copies  total score'; }
# A series' lines on the median's interval. Runs of 0 s mostly score 0, but
# on a busy machine one may finish a unit of work first: the interval's ends,
# and which rule stopped --runs auto, are left out.
interval() {
    grep -E '^(95 % interval|Stopped:|Warm-up:|Run 1 )' |
        sed -E 's/^(95 % interval of the median:) [0-9].*/\1 LOW to HIGH/; s/^(Stopped:) .*/\1 RULE/; s/^(Run 1 of [^:]*: Result:) .*/\1 FIGURES/'
}
test_of_json() { grep -oE '"test":"[^"]*","category":"[^"]*"'; }
# The help, wherever on the line it is asked for, is that of the --help row.
help() { cmp -s - "$scratch/help" && echo "(the text of --help)"; }

# Each row: the filter, then the arguments as a shell would split them.
rows=(
    "whole"
    "whole --help"
    "help -h"
    "whole --version"
    "help cpu --help"
    "help cpu --runs 3 --help"
    "help gpu --help"
    "help database cpu --help --json"
    "help --version --help"
    "help partitions --help"
    "help --help --"
    "whole -h cpu"
    "help --help cpu"
    "whole -- --help"
    "whole cpu -- --help"
    "whole import -- --help"
    "whole gpu"
    "whole --json"
    "whole CPU"
    "whole -x"
    "whole cpu --fast"
    "whole cpu --fast=3"
    "whole cpu extra"
    "whole cpu cpu=3"
    "whole cpu -h"
    "whole cpu -x"
    "whole cpu -json"
    "whole cpu ---json"
    "whole cpu -"
    "whole cpu ''"
    "whole cpu --"
    "whole cpu -- --json"
    "whole cpu --json --"
    "whole cpu --sec 5"
    "whole cpu --=5"
    "whole cpu --version"
    "whole cpu --seconds"
    "whole cpu --seconds 65536"
    "whole cpu --seconds -1"
    "whole cpu --seconds=10s"
    "whole cpu --seconds="
    "whole cpu --seconds 99999999999999999999999"
    "whole cpu --seconds 5 --seconds 6"
    "whole cpu --seconds 5 extra --seconds"
    "whole hdd --partition B"
    "whole hdd --partition CD"
    "whole hdd --partition 1"
    "whole hdd --partition Z"
    "whole cpu --partition C"
    "whole all --partition Z --seconds 0"
    "whole cpu --save"
    "whole cpu --save="
    "whole cpu --json --json"
    "whole cpu --compare=yes"
    "whole cpu --json="
    "whole cpu --openmetrics"
    "whole cpu --openmetrics="
    "whole cpu --data-dir a --data-dir b"
    "whole cpu --data-dir="
    "whole cpu --data-dir nowhere --seconds 0"
    "whole cpu --copies 0"
    "whole cpu --copies -2"
    "whole cpu --copies=All"
    "whole cpu --copies \$((most + 1))"
    "whole cpu --copies 99999999999999999999"
    "whole cpu --copies"
    "whole 2d --copies 2"
    "whole hdd --scaling"
    "whole all --scaling"
    "whole cpu --scaling --copies 2"
    "whole all --plot a.svg"
    "whole cpu --copies 2 --plot a.svg"
    "whole cpu --scaling --plot="
    "whole cpu --scaling=yes"
    "whole cpu --copies 2 --save s"
    "whole cpu --copies 2 --compare"
    "whole fpu --compare --copies=all --copies 2"
    "whole cpu --scaling --compare"
    "whole cpu --scaling --save s"
    "whole cpu --copies 2 --openmetrics m.prom"
    "whole cpu --scaling --openmetrics m.prom"
    "whole all --copies 2"
    "whole cpu --runs 2 --copies 2"
    "whole cpu --runs 2 --scaling"
    "whole cpu --runs"
    "whole cpu --runs 0"
    "whole cpu --runs 100"
    "whole cpu --runs=-3"
    "whole cpu --runs 2.5"
    "whole cpu --runs 99999999999"
    "whole cpu --runs 2 --runs 3"
    "whole cpu --runs Auto"
    "whole cpu --runs auto --copies 2"
    "whole cpu --warmup 1 --scaling"
    "whole cpu --warmup 100"
    "whole cpu --precision 2"
    "whole all --runs 3 --max-runs 9"
    "whole cpu --runs auto --max-runs 5"
    "whole cpu --runs auto --precision 0.05"
    "whole cpu --runs auto --precision 1,5"
    "whole cpu --fail-if-slower 5"
    "whole all --save out"
    "whole all --partition C --save out"
    "whole cpu fpu"
    "whole hdd --json 2d"
    "whole cpu cpu"
    "whole all hdd"
    "whole fpu all"
    "whole all all"
    "whole cpu --fpu"
    "whole partitions cpu"
    "whole partitions --json"
    "whole --version --json"
    "whole -h --json"
    "whole import"
    "whole import --"
    "whole import a.kvr --json"
    "whole import a.kvr --json=1"
    "whole import a.kvr --data"
    "whole import a.kvr -"
    "whole import --=5"
    "whole import a.kvr --data-dir"
    "whole import a.kvr --data-dir="
    "whole import a.kvr --data-dir a --data-dir b"
    "whole import -- -x"
    "whole import new.kvr"
    "whole import new.kvr --data-dir data"
    "whole import --data-dir=data new.kvr new.kvr missing.kvr"
    "whole import --data-dir nowhere new.kvr"
    "whole database"
    "whole database cpu fpu"
    "whole database cpu --data-dir="
    "whole database cpu --data-dir"
    "whole database --json --json cpu"
    "whole database cpu --json=1"
    "whole database cpu ---json"
    "whole database cpu -"
    "whole database -- --json"
    "whole database XYZ"
    "whole database cpu"
    "whole database CPU --json"
    "whole database --data-dir data 'Hard Disk'"
    "whole database cpu --data-dir=data --json"
    "whole database -- cpu"
    "whole compare"
    "whole compare base.json"
    "whole compare base.json slower.json extra.json"
    "whole compare base.json slower.json --runs 3"
    "whole compare base.json slower.json --json=1"
    "whole compare base.json slower.json --plot"
    "whole compare base.json slower.json --fail-if-slower 101"
    "whole compare base.json slower.json --fail-if-slower=-1"
    "whole compare base.json slower.json --fail-if-slower 1e1"
    "whole compare base.json slower.json"
    "whole compare --json base.json one_run.json"
    "whole compare base.json slower.json --fail-if-slower 5"
    "whole compare base.json slower.json --fail-if-slower 9.5"
    "whole compare base.json missing.json --fail-if-slower 5"
    "whole compare --plot nowhere/c.svg missing.json missing.json"
    "whole compare --plot data base.json slower.json"
    "whole compare base.json slower.json --plot c.svg"
    "whole compare -- base.json slower.json"
    "none partitions"
    "completed cpu --seconds 0"
    "completed cpu --seconds=0 --runs 2"
    "interval cpu --seconds 0 --runs auto --max-runs 6"
    "interval fpu --seconds 0 --runs 2 --warmup 1"
    "completed fpu --seconds 0 --compare --save result"
    "completed cpu --copies 1 --seconds 0"
    "completed cpu --copies 2 --seconds 0"
    "completed fpu --scaling --seconds 0"
    "test_of_json fpu --seconds 0 --json --openmetrics m.prom --data-dir data"
    "test_of_json cpu --copies=2 --json --seconds 0"
    "whole 2d --seconds 0"
)

# A folder for one row: a small CPU database, a results file to import and
# outputs of runs to compare.
prepare() {
    mkdir -p "$1/data"
    printf '%s\r\n' "Kelvo Benchmark CPU reference database: as measured with this program." \
        "[ AMD EPYC, 2245 MHz ]" 10699 10926 10247 "[ Old CPU ]" 1000 1200 800 |
        head -c -2 >"$1/data/CPUDatabase.kvr"
    cp "$fixtures/base.json" "$fixtures/slower.json" "$fixtures/one_run.json" "$1/"
    printf '%s\r\n' "[Kelvo Benchmark CPU results file, the Kelvo Benchmark project.]" \
        "CPU benchmark score:" 3333 "[ New CPU ]" 4000 2000 >"$1/new.kvr"
}

# The files of a row's folder that the row's command created or changed.
written() {
    local file
    (cd "$1" && find . -type f ! -name out ! -name err ! -name status | sort) |
        while IFS= read -r file; do
            cmp -s "$1/$file" "$scratch/start/$file" || echo "$file"
        done
}

transcript() {
    local n=0 row filter words
    "$cli" --help >"$scratch/help"
    prepare "$scratch/start"
    for row in "${rows[@]}"; do
        n=$((n + 1))
        filter=${row%% *}
        words=${row#"$filter"}
        local dir="$scratch/$n"
        prepare "$dir"
        eval "set -- $words"
        (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$dir" KELVO_DATA_DIR=data \
            timeout 120 "$cli" "$@" >out 2>err
        echo $? >status)
        echo "\$ kelvo-cli$words"
        echo "exit $(cat "$dir/status")"
        echo "out ($filter):"
        "$filter" <"$dir/out"
        echo "err:"
        cat "$dir/err"
        echo "files written:"
        written "$dir"
    done | sed -e "s/${version//./\\.}/@VERSION@/g" -e "s/from 1 to $most (/from 1 to @MOST@ (/g"
}

if [ "$record" = --record ]; then
    transcript >"$golden"
    echo "wrote $golden"
    exit 0
fi
# The transcript's hard-disk rows run on drive C, the scratch home folder; a
# home on no disk file system (a tmpfs, a chroot whose root is no mount point)
# has none, and kelvo-cli partitions fails or says why.
mkdir -p "$scratch/drive-c"
if ! why=$(cd "$scratch/drive-c" && HOME="$scratch/drive-c" "$cli" partitions 2>&1 >/dev/null) ||
    [ -n "$why" ]; then
    echo "skipped: this machine offers no drive C: $why"
    exit 77
fi
if ! diff -u "$golden" <(transcript); then
    echo "kelvo-cli answers differently from $golden (above: - expected, + now)"
    exit 1
fi
echo "${#rows[@]} command lines: all answered as recorded"
