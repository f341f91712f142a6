#!/usr/bin/env bash
# Renders the application icon at the sizes desktops look for. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "tavelo-$size.png" tavelo.svg
done
