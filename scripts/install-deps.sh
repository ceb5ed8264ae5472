#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages needed to build, run and test Kelvo Benchmark.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libwxgtk3.2-dev libx11-dev libxcb1-dev libxcb-randr0-dev libpci-dev pci.ids
    libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
    xvfb xauth x11-utils x11-apps imagemagick libexpat1-dev
    weston xwayland
    clang libclang-rt-14-dev fio
    desktop-file-utils appstream groff-base e2fsprogs
    prometheus-node-exporter prometheus systemd
    gettext wx3.2-i18n locales lintian time devscripts
)

# Daemons the packages bring whose programs the tests start themselves: none
# of them may keep running, or start at the next boot, because of this script.
services=(prometheus.service prometheus-node-exporter.service)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The translation tests run the programs under German as well as the C locale.
test_locale=de_DE.UTF-8
has_test_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }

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
