#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a build carries Debian's hardening (cmake/Hardening.cmake): each
# program with hardening-check (package devscripts), and the Debian package
# made of the build with lintian --pedantic --display-info, which must report no
# hardening-* tag (hardening-no-bindnow, hardening-no-fortify-functions, ...).
# Usage: check-hardening.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=${1:-build}

# -fcf-protection marks every object of ours, but the linker keeps the mark
# only when all its inputs carry it, and Debian 12's C start files (Scrt1.o,
# crti.o, crtn.o) do not: no program linked there has it, so that one check
# is left out.
failed=0
for program in kelvo-benchmark kelvo-cli; do
    [ -e "$build/bin/$program" ] || { echo "not built: $build/bin/$program"; failed=1; continue; }
    hardening-check --nocfprotection "$build/bin/$program" || failed=1
done

rm -f "$build"/kelvo-benchmark_*.deb
(cd "$build" && cpack >/dev/null)
packages=("$build"/kelvo-benchmark_*.deb)
[ -e "${packages[0]}" ] || { echo "no package made in $build"; exit 1; }
tags=$(lintian --display-info --pedantic --tag-display-limit 0 "${packages[@]}" | grep -E ': hardening-' || true)
if [ -n "$tags" ]; then
    echo "$tags"
    failed=1
fi

[ "$failed" -eq 0 ] && echo "hardening: every program and the package carry it"
exit "$failed"
