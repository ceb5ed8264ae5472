# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the memory benchmarks: writes a CPU database of generated records
# to standard output, the same bytes for the same count, and sets up the
# scratch folder that holds it.
#
# usage: generated_cpu_database RECORDS SHIPPED_DATABASE
#        generated_database_folder   (after setting build, records and here)

# The shipped header line, then records with scores that repeat (equal scores
# keep their file order) and descriptions of different lengths.
generated_cpu_database() {
    head -n 1 "$2" | tr -d '\n'
    awk -v n="$1" 'BEGIN {
        srand(20261225)
        for (i = 0; i < n; i++) {
            matrix = int(rand() * 40000) + 1000
            sort = int(rand() * 40000) + 1000
            printf "\r\n[ Generated CPU %d, %d MHz ]\r\n%d\r\n%d\r\n%d", i, 800 + i % 4200,
                int((2 * matrix + sort) / 3 / 10) * 10, matrix, sort
        }
    }'
}

# Builds kelvo-cli, makes the scratch folder (KEEP's, else a temporary one that
# is removed at exit) and writes the generated database into it; sets cli,
# folder, database and bytes.
generated_database_folder() {
    cmake --build "$build" --target kelvo-cli >/dev/null
    cli="$build/bin/kelvo-cli"
    folder=${KEEP:-}
    if [ -z "$folder" ]; then
        folder=$(mktemp -d)
        trap 'rm -rf "$folder"' EXIT
    fi
    mkdir -p "$folder"
    database="$folder/CPUDatabase.kvr"
    generated_cpu_database "$records" "$here/res/databases/CPUDatabase.kvr" >"$database"
    bytes=$(stat -c %s "$database")
    echo "database: $records records, $bytes bytes"
}
