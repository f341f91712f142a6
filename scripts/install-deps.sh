#!/usr/bin/env bash
# Installs what Tavelo needs to build, run and test on Debian 12, skipping what is already there.
# Run as root (or through sudo).
set -euo pipefail

packages=(
    build-essential cmake
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
    libqt6multimedia6
    fonts-liberation poppler-utils
    pulseaudio pulseaudio-utils python3
)
if [[ "${1:-}" == "--screenshots" ]]; then
    packages+=(xvfb xauth imagemagick x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
