#!/usr/bin/env bash
# Checks, under Xvfb with the openbox window manager, that a minimised window comes back through the
# command that shows it, in sight and in front, and that the main window then takes the keyboard again:
# Return starts a test, and Ctrl+Q ends the program. Openbox offers a minimise button on every window,
# whatever the program asks for, so each window is minimised as a player could. Needs
# `scripts/install-deps.sh --screenshots`. Prints one line a check and ends with status 1 if one failed.
#
#   bench/window-states.sh [path/to/tavelo]
set -uo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/src/tavelo}")"

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program"
fi

work="$(mktemp -d)"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
failed=0
check() { # description, then a command that succeeds when the check holds
    local what="$1"; shift
    if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failed=1; fi
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# Opens the n-th menu of the main window's bar (File is 0) and chooses its item (Up from the top wraps
# round to the last item, which is what "last" asks for).
menu() {
    xdotool windowactivate --sync "$main"; sleep 0.3
    xdotool key alt+f; sleep 0.3
    for _ in $(seq 1 "$1"); do xdotool key Right; sleep 0.1; done
    [[ "${2:-first}" == last ]] && xdotool key Up
    xdotool key Return; sleep 1
}

XDG_CONFIG_HOME="$work" "$program" &
pid=$!
until xdotool search --name '^Tavelo$' >/dev/null 2>&1; do sleep 0.1; done
sleep 1
main=$(window '^Tavelo$')
xdotool windowactivate --sync "$main"

# name, window title, menu number, item
for entry in "High Scores|^High Scores$|2|first" "Maintenance|^Tavelo Maintenance$|3|first" \
             "Self Test|^Self Test$|5|first" "Help|^Help$|6|first" "About|^About...$|6|last"; do
    IFS='|' read -r name title number which <<<"$entry"
    menu "$number" "$which"
    shown=$(window "$title")
    if [[ -z "$shown" ]]; then
        echo "FAIL  $name: its command showed no window titled $title"; failed=1; continue
    fi
    xdotool windowminimize --sync "$shown"; sleep 0.5
    check "$name minimised" bash -c "! xwininfo -id $shown | grep -q IsViewable"
    menu "$number" "$which"
    check "$name shown again by its command" viewable "$shown"
    check "$name in front with the keyboard" active "$shown"
    xdotool windowminimize --sync "$shown"; sleep 1
    check "the main window has the keyboard once $name is minimised" active "$main"
done

# The main window takes Return (Start Test, its default button): a test starts and Maintenance, which a
# test hides, goes.
xdotool windowactivate --sync "$main"; sleep 0.3
xdotool key Return; sleep 1
check "Return in the main window starts a test" bash -c "[[ -z \"\$(xdotool search --onlyvisible --name '^Tavelo Maintenance$')\" ]]"
xdotool key ctrl+q; sleep 2
check "Ctrl+Q in the main window ends Tavelo" bash -c "! kill -0 $pid 2>/dev/null"
kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
exit "$failed"
