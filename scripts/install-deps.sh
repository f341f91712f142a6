#!/usr/bin/env bash
# Installs what Tavelo needs to build, run and test on Debian 12, skipping what is already there.
# Run as root (or through sudo).
set -euo pipefail

packages=(
    build-essential cmake
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev zlib1g-dev
    libqt6multimedia6 qt6-wayland
    # Speech: Qt's text-to-speech (whose headers need QtQmlIntegration, from qt6-declarative-dev) and
    # speech-dispatcher with espeak-ng, which speaks French.
    qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
    fonts-liberation
)
for option in "$@"; do
    case "$option" in
    --tests)
        # What the tests use beyond the program: poppler to read the printed help back, the desktop-file and
        # AppStream validators, and a sound server of their own to play and record the sounds on. A desktop
        # that already runs PipeWire's PulseAudio server keeps it: installing pulseaudio would take its place,
        # so there the sounds are played on the desktop's own device and the recording test is skipped.
        packages+=(poppler-utils desktop-file-utils appstream python3)
        if ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
            packages+=(pulseaudio pulseaudio-utils)
        fi
        ;;
    --screenshots) packages+=(xvfb xauth imagemagick x11-utils openbox xdotool) ;;
    *) echo "usage: $0 [--tests] [--screenshots]" >&2; exit 2 ;;
    esac
done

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
