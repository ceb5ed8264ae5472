#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a scratch prefix, checks that every file a desktop and
# the program look for is in its place, and runs the freedesktop and AppStream
# validators and groff's man-page checks on the installed files.
# Usage: check-install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
expect() {
    if [ ! -e "$prefix/$1" ]; then
        echo "missing from the install: $1"
        failed=1
    fi
}

expect bin/kelvo-benchmark
if [ -e "$build/bin/kelvo-cli" ]; then
    expect bin/kelvo-cli
    # Where Debian's bash, zsh and fish look for a command's completion.
    expect share/bash-completion/completions/kelvo-cli
    expect share/zsh/vendor-completions/_kelvo-cli
    expect share/fish/vendor_completions.d/kelvo-cli.fish
fi
expect share/kelvo-benchmark
for db in "$build"/bin/*.kvr; do
    [ -e "$db" ] && expect "share/kelvo-benchmark/$(basename "$db")"
done
expect share/applications/kelvo-benchmark.desktop
expect "share/metainfo/$app_id.metainfo.xml"
for size in 16 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/kelvo-benchmark.png"
done
expect share/icons/hicolor/scalable/apps/kelvo-benchmark.svg
expect share/doc/kelvo-benchmark/copyright
while read -r lang; do
    case $lang in '' | '#'*) continue ;; esac
    expect "share/locale/$lang/LC_MESSAGES/kelvo-benchmark.mo"
done <"$(dirname "$0")/../po/LINGUAS"

desktop-file-validate "$prefix/share/applications/kelvo-benchmark.desktop" || failed=1
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    failed=1
# Until the project has a public home, its addresses are in the reserved
# .invalid domain of its Maintainer address: no real domain's owner gets its traffic.
foreign=$(grep -o 'https\?://[^/"<]*' "$prefix/share/metainfo/$app_id.metainfo.xml" |
    grep -v '^https\?://kelvo\.invalid$' || true)
[ -z "$foreign" ] || { echo "the metainfo names addresses the project does not own: $foreign"; failed=1; }
pages=("$prefix"/share/man/man1/*.1.gz)
[ -e "${pages[0]}" ] || { echo "no man pages installed"; failed=1; }
for page in "${pages[@]}"; do
    [ -e "$page" ] || continue
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    if [ -n "$warnings" ]; then
        echo "$(basename "$page"): $warnings"
        failed=1
    fi
done

# The systemd units as installed: systemd-analyze verify also checks that the
# service's command is there to run, which it is when the service names the
# prefix it was installed to (the man page it names is checked above).
if [ -e "$build/bin/kelvo-cli" ]; then
    units="$prefix/lib/systemd/system"
    expect lib/systemd/system/kelvo-cli-metrics.service
    expect lib/systemd/system/kelvo-cli-metrics.timer
    grep -q "^ExecStart=$prefix/bin/kelvo-cli " "$units/kelvo-cli-metrics.service" || {
        echo "kelvo-cli-metrics.service does not run $prefix/bin/kelvo-cli"
        failed=1
    }
    (cd "$units" && systemd-analyze verify --man=no ./kelvo-cli-metrics.service \
        ./kelvo-cli-metrics.timer) || failed=1
fi

[ "$failed" -eq 0 ] && echo "install layout, desktop entry, metainfo, man pages and units: all good"
exit "$failed"
