#!/usr/bin/env bash
# Measures Tavelo's start-up under Xvfb: the time from launch until the main window is mapped and
# viewable, and the resident memory once it is up. Runs with the built-in list and with a vocabulary
# file of 100,000 rows. The window is looked for every 10 ms, so figures are good to about 10 ms.
# Needs the packages of `scripts/install-deps.sh --screenshots`.
#
#   bench/startup.sh [path/to/tavelo] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/src/tavelo}")"
runs="${2:-5}"

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program" "$runs"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

measure() { # prints "milliseconds kibibytes" for one start
    local config="$1"
    local start end pid rss
    start=$(date +%s%N)
    XDG_CONFIG_HOME="$config" "$program" 2>>"$work/stderr.log" &
    pid=$!
    until xwininfo -name Tavelo 2>/dev/null | grep -q "IsViewable"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "tavelo ended before its window showed:" >&2
            cat "$work/stderr.log" >&2
            exit 1
        fi
        sleep 0.01
    done
    end=$(date +%s%N)
    sleep 1
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    echo "$(((end - start) / 1000000)) $rss"
}

report() { # name, config folder, and "fresh" to start every run without a vocabulary file
    local name="$1" config="$2" fresh="${3:-}" total=0 best=999999 rss=0 ms kib
    for ((i = 0; i < runs; i++)); do
        [[ "$fresh" == fresh ]] && rm -f "$config/Tavelo/tavelomaintenance3.txt"
        read -r ms kib < <(measure "$config")
        total=$((total + ms))
        ((ms < best)) && best=$ms
        rss=$kib
    done
    printf "%-28s mean %4d ms  best %4d ms  resident %s MiB\n" "$name" $((total / runs)) "$best" \
        "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
}

# The built-in list: no vocabulary file. The file is written at quit, so each run starts without one.
builtin_config="$work/builtin"
mkdir -p "$builtin_config/Tavelo"
report "built-in list" "$builtin_config" fresh

large_config="$work/large"
mkdir -p "$large_config/Tavelo"
awk 'BEGIN { srand(7); for (i = 0; i < 100000; i++) printf "word%06d %x\tmot %x (m)\n", i, int(rand() * 1e9), int(rand() * 1e9) }' \
    > "$large_config/Tavelo/tavelomaintenance3.txt"
report "100,000-row vocabulary" "$large_config"
