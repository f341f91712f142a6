#!/usr/bin/env bash
# Runs a program with a PulseAudio server of its own, so that a test which plays sounds has an audio device
# to play them on even on a machine with no sound card and no desktop session. The server has a null sink
# (nothing is audible), keeps everything it makes in a temporary folder, away from any server the user
# runs, and is stopped when the program ends.
#
#   tests/with-pulseaudio.sh PROGRAM [ARGUMENTS...]
#
# Exits with the program's status; 1 when the server did not start, with its log on stderr. The program
# finds TAVELO_AUDIO_DEVICE=present in its environment, so that a test which needs the device fails rather
# than skips when it cannot see it.
set -euo pipefail

if (($# == 0)); then
    echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
for tool in pulseaudio pactl pacat; do
    if ! command -v "$tool" >/dev/null; then
        echo "with-pulseaudio: $tool is not installed (scripts/install-deps.sh --tests installs it)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
server_pid=""
player_pid=""
finish() {
    for pid in "$player_pid" "$server_pid"; do
        if [[ -n "$pid" ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server and the tools that set it up keep their files under $work, away from the user's; the program
# keeps its own environment and finds the server through PULSE_SERVER alone.
source "$(dirname "$0")/private-pulseaudio.sh"
if ! start_private_pulseaudio "$work" silent 2>"$work/failed.log"; then
    echo "with-pulseaudio: the PulseAudio server did not start:" >&2
    cat "$work/failed.log" >&2
    exit 1
fi

# A null sink with nothing to play mixes two seconds ahead, and a stream that starts then is heard only once
# those have run out. Silence played all along keeps it mixing only a little ahead, as a sound card does, so
# each sound is heard, and its output let go, in about its own time; suspending the sink once drops what it
# had mixed ahead before.
"${pulseaudio_env[@]}" pacat --playback --raw --latency-msec=100 --stream-name=keep-mixing </dev/zero &
player_pid=$!
for _ in $(seq 100); do
    [[ -n "$("${pulseaudio_env[@]}" pactl list short sink-inputs 2>/dev/null)" ]] && break
    sleep 0.02
done
"${pulseaudio_env[@]}" pactl suspend-sink silent 1 && "${pulseaudio_env[@]}" pactl suspend-sink silent 0

# Not exec'd: the server is stopped once the program has ended.
status=0
TAVELO_AUDIO_DEVICE=present "$@" || status=$?
exit "$status"
