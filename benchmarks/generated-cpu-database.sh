# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the memory benchmarks: writes a CPU database of generated records
# to standard output, the same bytes for the same count.
#
# usage: generated_cpu_database RECORDS SHIPPED_DATABASE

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
