#!/usr/bin/env bash
# Runs a program that speaks with a speech service and a sound server of its own, records what the server
# plays, and checks that a spoken word was heard: between 0.15 and 3 seconds of sound that is not silence.
#
# Starts a PulseAudio server with a null sink (nothing is audible, no sound card needed) and speech-dispatcher
# with its espeak-ng module, configured in a temporary folder to play on that server; the program finds the
# service through SPEECHD_ADDRESS and TAVELO_SPEECH_SERVICE=present in its environment. parec records the
# sink's monitor while the program runs. Every process started here is stopped at the end.
#
#   tests/with-speech-dispatcher.sh PROGRAM [ARGUMENTS...]
#
# Exits 0 when the program passed and a word was heard, 1 when not, and 77 (skipped) when PulseAudio or
# speech-dispatcher is not installed or cannot run here.
set -euo pipefail

if (($# == 0)); then
    echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
skip() {
    echo "with-speech-dispatcher: $*; nothing was said (skipped)"
    exit 77
}
for tool in pulseaudio pactl parec speech-dispatcher python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh --tests installs it)"
done
modules=""
for folder in /usr/lib/speech-dispatcher-modules /usr/lib/*/speech-dispatcher-modules; do
    [[ -x "$folder/sd_espeak-ng" ]] && modules="$folder" && break
done
[[ -n "$modules" ]] || skip "speech-dispatcher's espeak-ng module is not installed (speech-dispatcher-espeak-ng)"

work="$(mktemp -d)"
server_pid=""
speechd_pid=""
recorder_pid=""
finish() {
    for pid in "$recorder_pid" "$speechd_pid" "$server_pid"; do
        if [[ -n "$pid" ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    # The service's modules are its children; any left go with their own process group.
    if [[ -n "$speechd_pid" ]]; then
        pkill -TERM -P "$speechd_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Everything the servers and their clients keep goes under $work, away from any server the user runs.
mkdir -m 700 "$work/runtime" "$work/config" "$work/speechd" "$work/speechd/modules" "$work/speechd-log"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" PULSE_RUNTIME_PATH="$work/runtime"

# norewinds=1: the null sink's monitor keeps what is played as it is played (see bench/record-sounds.sh).
source "$(dirname "$0")/private-pulseaudio.sh"
start_private_pulseaudio "$work" spoken norewinds=1 || skip "the PulseAudio server did not start here"

# The service reads only this configuration: espeak-ng, played on the server above.
cat >"$work/speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speechd-log"
DefaultVolume 100
AudioOutputMethod "pulse"
AudioPulseDevice "default"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
CONF
if [[ -f /etc/speech-dispatcher/modules/espeak-ng.conf ]]; then
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$work/speechd/modules/"
else
    : >"$work/speechd/modules/espeak-ng.conf"
fi
socket="$work/speechd.sock"
speech-dispatcher --run-single --config-dir "$work/speechd" --module-dir "$modules" \
    --communication-method unix_socket --socket-path "$socket" --timeout 0 \
    --log-dir "$work/speechd-log" --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
speechd_pid=$!
for _ in $(seq 200); do
    [[ -S "$socket" ]] && break
    kill -0 "$speechd_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -S "$socket" ]]; then
    cat "$work/speechd.out" "$work/speechd-log"/* >&2 2>/dev/null || true
    skip "speech-dispatcher did not start here"
fi
export SPEECHD_ADDRESS="unix_socket:$socket"

parec -d spoken.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$work/recording.raw" &
recorder_pid=$!
sleep 0.5

status=0
TAVELO_SPEECH_SERVICE=present "$@" || status=$?
sleep 0.5
kill "$recorder_pid" 2>/dev/null || true
wait "$recorder_pid" 2>/dev/null || true
recorder_pid=""
if ((status != 0)); then
    echo "with-speech-dispatcher: the program ended with status $status; the service's log:" >&2
    cat "$work/speechd.out" "$work/speechd-log"/* >&2 2>/dev/null || true
    exit 1
fi

# Sound is what is louder than 1% of full scale, in 10 ms windows.
python3 - "$work/recording.raw" <<'PY'
import array, math, sys
raw = open(sys.argv[1], "rb").read()
samples = array.array("h")
samples.frombytes(raw[: len(raw) // 4 * 4])
if sys.byteorder != "little":
    samples.byteswap()
step = 441 * 2
loud = []
for start in range(0, len(samples) - step + 1, step):
    window = samples[start : start + step]
    rms = math.sqrt(sum(s * s for s in window) / len(window)) / 32768
    if rms >= 0.01:
        loud.append(start // step)
recorded = len(samples) / 2 / 44100
heard = len(loud) / 100
span = (loud[-1] - loud[0] + 1) / 100 if loud else 0
print(f"with-speech-dispatcher: {recorded:.1f} s recorded, {heard:.2f} s of sound over {span:.2f} s")
sys.exit(0 if 0.15 <= heard <= 3 and span <= 3.5 else 1)
PY
