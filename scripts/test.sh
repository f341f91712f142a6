#!/usr/bin/env bash
# Installs what is missing, builds Tavelo and its tests, and runs every test with CTest (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600
