#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every source file git knows
# (below a #! line); with --check, only lists the files that lack it and
# fails when there are any. Safe to run again: files that have it stay as
# they are.
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
check=0
[ "${1:-}" = --check ] && check=1
missing=0
while IFS= read -r file; do
    case $file in
        *.cpp | *.h | *.h.in) line="// $tag" ;;
        CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | Makefile | .ci/run | *.supp)
            line="# $tag" ;;
        *) continue ;;
    esac
    [ -f "$file" ] || continue
    head -n 3 "$file" | grep -qF "$tag" && continue
    if [ "$check" -eq 1 ]; then
        echo "$file"
        missing=1
        continue
    fi
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; echo "$line"; tail -n +2 "$file"; } >"$file.spdx"
    else
        { echo "$line"; cat "$file"; } >"$file.spdx"
    fi
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
done < <(git ls-files --cached --others --exclude-standard)
exit "$missing"
