#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Kelvo Benchmark needs for one purpose,
# each set holding the one before it:
#   build  building and running it (make build, make run)
#   test   the test suite too (make test), and the German locale its
#          translation tests use; the default
#   ci     the rest of CI's checks (.ci/run: clang-tidy, lintian, hardening,
#          sanitizers, fuzzing, Prometheus' programs) and the benchmark
#          scripts' tools
# Does nothing when every package of the set is already present.
# Usage: scripts/install-deps.sh [build|test|ci]
set -euo pipefail

build_packages=(
    build-essential
    cmake
    pkg-config
    libwxgtk3.2-dev
    wx3.2-i18n
    libx11-dev
    libxcb1-dev
    libxcb-randr0-dev
    libpci-dev
    pci.ids
    libgtest-dev
    libgmock-dev
    googletest
    libbenchmark-dev
    nlohmann-json3-dev
    libexpat1-dev
    gettext
)
# Each package here is named by a test: tests/, scripts/check-*.sh.
test_packages=(
    xvfb
    xauth
    desktop-file-utils
    appstream
    groff-base
    e2fsprogs
    systemd
    locales
    zsh
    fish
    weston
    xwayland
)
ci_packages=(
    lintian
    devscripts
    clang
    clang-tidy
    libclang-rt-14-dev
    prometheus
    prometheus-node-exporter
    fio
    time
    x11-utils
    x11-apps
    imagemagick
)

purpose=${1:-test}
case $purpose in
    build) packages=("${build_packages[@]}") ;;
    test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
    ci) packages=("${build_packages[@]}" "${test_packages[@]}" "${ci_packages[@]}") ;;
    *)
        echo "usage: $0 [build|test|ci]" >&2
        exit 2
        ;;
esac

# Daemons the packages bring whose programs CI's tests start themselves: none
# of them may keep running, or start at the next boot, because of this script.
services=(prometheus.service prometheus-node-exporter.service)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The translation tests run the programs under German as well as the C locale.
test_locale=de_DE.UTF-8
has_test_locale() {
    [ "$purpose" = build ] || locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'
}

[ ${#missing[@]} -eq 0 ] && has_test_locale && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

install_missing() {
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -q

    # Debian's maintainer scripts ask policy-rc.d before they start a service; a
    # policy that refuses is put in place for the install unless one is there.
    local policy=/usr/sbin/policy-rc.d own_policy=false status=0
    if [ ! -e "$policy" ]; then
        printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
        "${sudo[@]}" chmod 755 "$policy"
        own_policy=true
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}" || status=$?
    if $own_policy; then "${sudo[@]}" rm -f "$policy"; fi
    # Only the services this run installed: one the user had set up stays as it was.
    if [ -d /run/systemd/system ]; then
        for p in "${missing[@]}"; do
            for unit in "${services[@]}"; do
                if [ "$p.service" = "$unit" ]; then
                    "${sudo[@]}" systemctl disable --now "$unit" 2>/dev/null || true
                fi
            done
        done
    fi
    return $status
}

if [ ${#missing[@]} -gt 0 ]; then install_missing; fi
if ! has_test_locale; then
    echo "Generating the locale $test_locale"
    "${sudo[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$test_locale UTF-8" /etc/locale.gen || echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen
fi
