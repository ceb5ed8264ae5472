#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every command that the README, docs/ and kelvo-cli's manual page show, as
# documented (full run lengths), in a scratch folder of the build tree, and
# prints each with its fresh output under the document's file and line, ready
# to paste over the example (the manual page's already in roff). --write also
# puts the fresh output in place of the documents' (then read `git diff`);
# --short runs each test for two seconds instead, for a quick look. The
# doc_examples test runs the same commands short and checks the documents
# against them.
# Usage: scripts/refresh-doc-examples.sh [--short] [--write] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=print
options=()
while [ $# -gt 0 ]; do
    case $1 in
        --short) options+=(--short) ;;
        --write) mode=write ;;
        *) break ;;
    esac
    shift
done
build=${1:-build}
cmake --build "$build" --target doc_examples kelvo-cli >&2
shopt -s nullglob
exec "$build/tests/doc_examples" "$mode" "${options[@]}" --cli "$build/bin/kelvo-cli" \
    --scratch "$build/tests/doc_files" --examples docs/examples README.md res/linux/kelvo-cli.1* --optional docs/*.md
