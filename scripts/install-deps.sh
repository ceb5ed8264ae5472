#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Kelvo Benchmark.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libwxgtk3.2-dev libx11-dev libpci-dev pci.ids
    libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
    xvfb xauth x11-utils x11-apps imagemagick libexpat1-dev
    clang libclang-rt-14-dev fio
    desktop-file-utils appstream groff-base e2fsprogs
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
