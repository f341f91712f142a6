# Sourced by the scripts that need a PulseAudio server of their own (tests/with-pulseaudio.sh,
# tests/with-speech-dispatcher.sh, bench/record-sounds.sh): no sound card or desktop session is needed,
# nothing is audible, and nothing touches a server the user runs.
#
# start_private_pulseaudio WORK SINK [SINK_OPTION...]
#   Starts a server that keeps everything it makes under WORK (its runtime folder, its configuration, its
#   socket WORK/native and its log WORK/pulseaudio.log), with one null sink named SINK (44.1 kHz stereo,
#   with the options given) as its default, and waits until it answers. Sets server_pid, and
#   pulseaudio_env, the command prefix under which the PulseAudio tools find that server's files; exports
#   PULSE_SERVER, by which clients find it. Returns 1, with the server's log on stderr, when it did not start.
start_private_pulseaudio() {
    local work="$1" sink="$2"
    shift 2
    mkdir -p -m 700 "$work/runtime" "$work/config"
    export PULSE_SERVER="unix:$work/native"
    pulseaudio_env=(env XDG_RUNTIME_DIR="$work/runtime" PULSE_RUNTIME_PATH="$work/runtime" XDG_CONFIG_HOME="$work/config")
    # --exit-idle-time=-1: the server stays up however long it has nothing to play.
    "${pulseaudio_env[@]}" pulseaudio --daemonize=no --system=false -n --use-pid-file=no --exit-idle-time=-1 \
        --disallow-exit --load="module-native-protocol-unix auth-anonymous=1 socket=$work/native" \
        --load="module-null-sink sink_name=$sink rate=44100 channels=2${*:+ $*}" \
        --log-target="file:$work/pulseaudio.log" 2>>"$work/pulseaudio.log" &
    server_pid=$!
    for _ in $(seq 200); do
        "${pulseaudio_env[@]}" pactl info >/dev/null 2>&1 && break
        sleep 0.05
    done
    if ! "${pulseaudio_env[@]}" pactl set-default-sink "$sink" >/dev/null 2>&1; then
        cat "$work/pulseaudio.log" >&2
        return 1
    fi
}
