#!/usr/bin/env bash
# Records what a player hears in a whole test with sound on, and counts the sounds in the recording against
# the plays: the 20 answer sounds and the applause must all be heard, each as it is played.
#
# Starts a PulseAudio server of its own with a null sink (no sound card needed, nothing is audible), runs
# bench_sounds on it while parec records the sink's monitor, then hands the recording to count_onsets.py.
# Needs pulseaudio and pulseaudio-utils, which scripts/install-deps.sh --tests installs; installs nothing itself.
#
#   bench/record-sounds.sh [--program PATH] [--qsoundeffect] [--keep]
#
# --program      the bench_sounds to run (default build/bench/bench_sounds)
# --qsoundeffect plays through a QSoundEffect per sound, played again each time, for comparison
# --keep         keeps the recording and the logs, and prints where they are
#
# Exits 0 when every play was heard, 1 when not, 77 when PulseAudio or parec is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$here/../build/bench/bench_sounds"
bench_options=()
keep=false
while (($# > 0)); do
    case "$1" in
    --program) program="$2"; shift ;;
    --qsoundeffect) bench_options+=(--qsoundeffect) ;;
    --keep) keep=true ;;
    *) echo "usage: $0 [--program PATH] [--qsoundeffect] [--keep]" >&2; exit 2 ;;
    esac
    shift
done

for tool in pulseaudio pactl parec python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "record-sounds: $tool is not installed (scripts/install-deps.sh --tests installs it); nothing recorded"
        exit 77
    fi
done
if [[ ! -x "$program" ]]; then
    echo "record-sounds: no $program; build the bench_sounds target first" >&2
    exit 2
fi

work="$(mktemp -d)"
server_pid=""
recorder_pid=""
finish() {
    [[ -n "$recorder_pid" ]] && kill "$recorder_pid" 2>/dev/null && wait "$recorder_pid" 2>/dev/null
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    if $keep; then
        echo "recording and logs kept in $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

# Everything the server and its clients keep goes under $work, away from any server the user runs.
mkdir -m 700 "$work/runtime" "$work/config"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"

# norewinds=1: otherwise the null sink mixes far ahead and rewinds when a new stream starts, and its monitor
# keeps what was mixed first, so even paplay's sounds are recorded a second late or not at all.
source "$here/../tests/private-pulseaudio.sh"
if ! start_private_pulseaudio "$work" recorded norewinds=1 2>"$work/failed.log"; then
    echo "record-sounds: the PulseAudio server did not start:" >&2
    cat "$work/failed.log" >&2
    exit 1
fi

start=$(date +%s.%N)
parec -d recorded.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$work/recording.raw" &
recorder_pid=$!
sleep 0.5
bench_status=0
QT_QPA_PLATFORM=offscreen "$program" "${bench_options[@]}" >"$work/plays.txt" 2>"$work/bench.log" || bench_status=$?
sleep 0.3
kill "$recorder_pid"
wait "$recorder_pid" 2>/dev/null || true
recorder_pid=""

plays=$(wc -l <"$work/plays.txt") # 20 answers and the applause, unless bench_sounds broke off
echo "record-sounds: ${bench_options[*]:-Sounds::play}, $plays plays"
counted=0
python3 "$here/count_onsets.py" "$work/recording.raw" --plays "$work/plays.txt" --start "$start" --expect 21 \
    || counted=$?
if ((bench_status != 0)); then
    echo "record-sounds: bench_sounds ended with status $bench_status" >&2
    tail -n 20 "$work/bench.log" >&2
    exit 1
fi
exit "$counted"
