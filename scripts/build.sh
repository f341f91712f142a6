#!/usr/bin/env bash
# Configures and builds Tavelo in ./build (warnings are errors, so the build stays clean).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELO_WARNINGS_AS_ERRORS=ON "$@"
cmake --build build --parallel "$(nproc)"
