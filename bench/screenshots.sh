#!/usr/bin/env bash
# Takes screenshots of Tavelo as a player sees it, under Xvfb with the openbox window manager (without a
# window manager no window is ever activated, and focus faults stay hidden). Plays a whole test with the
# keyboard alone, so the name-entry dialog comes up as it does for a player, types into it, and opens
# About. The PNGs go to shots/ (or the folder given). Needs `scripts/install-deps.sh --screenshots`.
#
#   bench/screenshots.sh [path/to/tavelo] [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/src/tavelo}")"
shots="$(realpath -m "${2:-shots}")"

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program" "$shots"
fi

mkdir -p "$shots"
work="$(mktemp -d)"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

# Thirty rows that share one English word: every answer is the same, so a test can be played blind.
mkdir -p "$work/Tavelo"
for i in $(seq 1 30); do printf 'same\tmot %d\n' "$i"; done >"$work/Tavelo/tavelomaintenance3.txt"

XDG_CONFIG_HOME="$work" "$program" &
pid=$!
until xdotool search --name '^Tavelo$' >/dev/null 2>&1; do sleep 0.1; done
sleep 1
main=$(xdotool search --onlyvisible --name '^Tavelo$' | head -1)
xdotool windowactivate --sync "$main"

xdotool key Return # Start Test is the default button
sleep 0.5
for question in $(seq 1 20); do
    xdotool type --delay 20 same
    xdotool key Return # My Answer; a right answer moves on by itself after a second
    sleep 1.4
done
sleep 1
xdotool type --delay 50 Ada
sleep 0.5
import -window root "$shots/name-entry.png"

xdotool key Return # enters the name
sleep 1
import -window root "$shots/high-scores.png"
xdotool windowactivate --sync "$main"
# About is the last item of the menu bar's last menu, "Tavelo Help": from File, Left wraps round to it.
xdotool key alt+f
sleep 0.3
xdotool key Left
sleep 0.3
import -window root "$shots/help-menu.png"
xdotool key Up Return
sleep 1
import -window root "$shots/about.png"
kill -TERM "$pid"
wait "$pid" || true
echo "screenshots in $shots"
