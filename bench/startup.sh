#!/usr/bin/env bash
# Measures Tavelo's start-up and quit under Xvfb, with no window manager:
#
# - floor:  Tavelo with the built-in list against a bare Qt window (build/bench/bare_window: a main window
#           holding an empty table, built with the same Qt), started turn about in the same run. For each,
#           the time from launch until its window is mapped and the resident memory two seconds later;
#           then the ratios of Tavelo's medians to the bare window's.
# - 100k:   Tavelo with a vocabulary file of 100,000 rows: time to window and resident memory.
# - 1m:     Tavelo with a vocabulary file of 1,000,000 rows (about 23 MB of "English<tab>French" lines):
#           time to window, resident memory two seconds later, and the quit: Ctrl+Q is typed into the main
#           window and the time until the process has ended is taken (it saves the vocabulary on the way).
# - linger: the ordinary quit with a PulseAudio server running (a private one with a null sink, started by
#           tests/with-pulseaudio.sh), once a sound has been played: Return starts a test, a wrong answer is
#           typed (the laser plays), and a second later Ctrl+Q; then the time from the main window's going
#           away until the process has ended, and from Ctrl+Q until then.
# - speech: the same quit once a word was asked for: Return starts a test, Ctrl+L says its word, and a second
#           later (the speech engine is then most likely still starting, listing the service's voices) Ctrl+Q.
#           It runs with a speech service and a sound server of its own (tests/with-speech-dispatcher.sh, whose
#           verdict on what was heard does not matter here) and needs speech-dispatcher and its espeak-ng voices.
#
# Each figure is the median of the runs, with the best beside it. The windows are seen as the X server maps
# them (xev on the root window), so times are good to about a millisecond; the launch is timed from just
# before the program is started. Needs the packages of `scripts/install-deps.sh --screenshots` (Xvfb,
# x11-utils, xdotool), and pulseaudio and pulseaudio-utils (`--tests`) for the linger.
#
#   bench/startup.sh [--runs N] [--only floor,100k,1m,linger,speech] [--bare PATH] [path/to/tavelo] [runs]
set -euo pipefail
self="$(realpath "$0")"
cd "$(dirname "$self")/.."

runs=5
only="floor,100k,1m,linger,speech"
bare="build/bench/bare_window"
positional=()
while (($# > 0)); do
    case "$1" in
    --runs) runs="$2"; shift ;;
    --only) only="$2"; shift ;;
    --bare) bare="$2"; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$self" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "usage: $0 [--runs N] [--only floor,100k,1m,linger,speech] [--bare PATH] [path/to/tavelo] [runs]" >&2; exit 2 ;;
    *) positional+=("$1") ;;
    esac
    shift
done
program="$(realpath "${positional[0]:-build/src/tavelo}")"
[[ -n "${positional[1]:-}" ]] && runs="${positional[1]}"
bare="$(realpath "$bare")"

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$self" --runs "$runs" --only "$only" --bare "$bare" "$program"
fi
# The quit after speech is measured with a speech service of its own, around another pass through this script.
if [[ "$only" == *speech* && -z "${STARTUP_BENCH_IN_SPEECH:-}" ]]; then
    others="$(tr "," "\n" <<<"$only" | { grep -vx speech || true; } | paste -sd, -)"
    if [[ -n "$others" ]]; then
        "$self" --runs "$runs" --only "$others" --bare "$bare" "$program"
    fi
    STARTUP_BENCH_IN_SPEECH=1 tests/with-speech-dispatcher.sh "$self" --runs "$runs" --only speech "$program" \
        | grep -v "^with-speech-dispatcher:" || true
    exit 0
fi
# The linger is measured with a sound server of its own, around a second pass through this script.
if [[ "$only" == *linger* && -z "${STARTUP_BENCH_IN_PULSEAUDIO:-}" ]]; then
    others="$(tr "," "\n" <<<"$only" | { grep -vx linger || true; } | paste -sd, -)"
    if [[ -n "$others" ]]; then
        "$self" --runs "$runs" --only "$others" --bare "$bare" "$program"
    fi
    if command -v pulseaudio >/dev/null && command -v pacat >/dev/null; then
        STARTUP_BENCH_IN_PULSEAUDIO=1 exec tests/with-pulseaudio.sh "$self" --runs "$runs" --only linger "$program"
    fi
    echo "quit linger: not measured, PulseAudio is not installed"
    exit 0
fi
for tool in xev xwininfo xdotool stdbuf; do
    if ! command -v "$tool" >/dev/null; then
        echo "startup: $tool is not installed (scripts/install-deps.sh --screenshots installs it)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
watcher_pid=""
finish() {
    [[ -n "$watcher_pid" ]] && kill "$watcher_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# Every window the X server maps, unmaps or destroys on the root window, one event a line, as it happens.
coproc WATCH { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
watcher_pid=$WATCH_PID
sleep 0.3

# Throws away the events seen so far.
drain() {
    local line
    while read -r -t 0.01 -u "${WATCH[0]}" line; do :; done
}

# Waits for the event ("MapNotify", "UnmapNotify") of a top-level window; for a map, one titled $2 (its id is
# put in $window_id), for an unmap the window $2. Sets $event_at to the moment it was seen (seconds, with
# microseconds). Fails when process $3 ends first.
window_id=""
event_at=""
await() {
    local kind="$1" which="$2" pid="$3" line id
    while true; do
        if ! read -r -t 0.2 -u "${WATCH[0]}" line; then
            kill -0 "$pid" 2>/dev/null || return 1
            continue
        fi
        [[ "$line" == "$kind event,"* ]] || continue
        read -r -u "${WATCH[0]}" line # "event 0x..., window 0x..., ..."
        event_at=$EPOCHREALTIME
        id="$(sed -n 's/.* window \(0x[0-9a-f]*\),.*/\1/p' <<<"$line")"
        if [[ "$kind" == MapNotify ]]; then
            [[ "$line" == *"override NO"* ]] || continue
            if xwininfo -id "$id" 2>/dev/null | grep -q "^xwininfo: Window id: $id \"$which\"$"; then
                window_id="$id"
                return 0
            fi
        elif [[ "$id" == "$which" ]]; then
            return 0
        fi
    done
}

ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", (b - a) * 1000 + 0.5 }'; }
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

# Starts a program ($1 its title, the rest its command) and leaves it running with its window on screen:
# sets $pid, $window_id and $start_ms (launch to window). The RSS is read two seconds later into $rss.
launch() {
    local title="$1" started
    shift
    drain
    started=$EPOCHREALTIME
    "$@" 2>>"$work/stderr.log" &
    pid=$!
    if ! await MapNotify "$title" "$pid"; then
        echo "startup: $title ended before its window showed:" >&2
        tail -n 20 "$work/stderr.log" >&2
        exit 1
    fi
    start_ms=$(ms_between "$started" "$event_at")
    sleep 2
    rss=$(rss_kib "$pid")
}

# Types Ctrl+Q into the window and waits for the process to end: sets $quit_ms (Ctrl+Q to the end) and
# $linger_ms (the window's going away to the end).
quit_by_keyboard() {
    local typed gone ended
    drain
    xdotool windowfocus --sync "$window_id" 2>/dev/null || true
    typed=$EPOCHREALTIME
    xdotool key --clearmodifiers ctrl+q
    await UnmapNotify "$window_id" "$pid" || true
    gone=$event_at
    wait "$pid" || true
    ended=$EPOCHREALTIME
    [[ -z "$gone" ]] && gone=$ended
    quit_ms=$(ms_between "$typed" "$ended")
    linger_ms=$(ms_between "$gone" "$ended")
}

stop() { kill -TERM "$pid"; wait "$pid" || true; }

# median and best of the numbers given
median() { printf "%s\n" "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
best() { printf "%s\n" "$@" | sort -n | head -n 1; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

tavelo_in() { XDG_CONFIG_HOME="$1" exec "$program"; }

echo "startup: $runs runs each, medians (best in brackets); $(basename "$program") at $program"

if [[ "$only" == *floor* ]]; then
    # The built-in list: no vocabulary file. The file is written at quit, so each run starts without one.
    config="$work/builtin"
    mkdir -p "$config/Tavelo"
    bare_ms=() bare_rss=() tavelo_ms=() tavelo_rss=()
    for ((i = 0; i < runs; i++)); do
        launch "Bare Qt window" "$bare"
        bare_ms+=("$start_ms") bare_rss+=("$rss")
        stop
        rm -f "$config/Tavelo/tavelomaintenance3.txt"
        launch Tavelo tavelo_in "$config"
        tavelo_ms+=("$start_ms") tavelo_rss+=("$rss")
        stop
    done
    bm=$(median "${bare_ms[@]}") br=$(median "${bare_rss[@]}")
    tm=$(median "${tavelo_ms[@]}") tr=$(median "${tavelo_rss[@]}")
    printf "%-28s window %4d ms (%d)  resident %6s MiB (%s)\n" "bare Qt window (floor)" "$bm" \
        "$(best "${bare_ms[@]}")" "$(mib "$br")" "$(mib "$(best "${bare_rss[@]}")")"
    printf "%-28s window %4d ms (%d)  resident %6s MiB (%s)\n" "built-in list" "$tm" \
        "$(best "${tavelo_ms[@]}")" "$(mib "$tr")" "$(mib "$(best "${tavelo_rss[@]}")")"
    awk -v t="$tm" -v b="$bm" -v tr="$tr" -v br="$br" \
        'BEGIN { printf "%-28s time %.2fx  memory %.2fx\n", "built-in list / floor", t / b, tr / br }'
fi

# A vocabulary file of the given number of rows, about 23 bytes a row: "w0001234 en<tab>m0001234 fr".
vocabulary_of() {
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "w%07d en\tm%07d fr\n", i, i }'
}

if [[ "$only" == *100k* ]]; then
    config="$work/large"
    mkdir -p "$config/Tavelo"
    vocabulary_of 100000 >"$config/Tavelo/tavelomaintenance3.txt"
    times=() sizes=()
    for ((i = 0; i < runs; i++)); do
        launch Tavelo tavelo_in "$config"
        times+=("$start_ms") sizes+=("$rss")
        stop
    done
    printf "%-28s window %4d ms (%d)  resident %6s MiB (%s)\n" "100,000-row vocabulary" "$(median "${times[@]}")" \
        "$(best "${times[@]}")" "$(mib "$(median "${sizes[@]}")")" "$(mib "$(best "${sizes[@]}")")"
fi

if [[ "$only" == *1m* ]]; then
    config="$work/million"
    mkdir -p "$config/Tavelo"
    vocabulary_of 1000000 >"$config/Tavelo/tavelomaintenance3.txt"
    times=() sizes=() quits=()
    for ((i = 0; i < runs; i++)); do
        launch Tavelo tavelo_in "$config"
        times+=("$start_ms") sizes+=("$rss")
        quit_by_keyboard
        quits+=("$quit_ms")
    done
    printf "%-28s window %4d ms (%d)  resident %6s MiB (%s)  quit %d ms (%d)\n" "1,000,000-row vocabulary" \
        "$(median "${times[@]}")" "$(best "${times[@]}")" "$(mib "$(median "${sizes[@]}")")" \
        "$(mib "$(best "${sizes[@]}")")" "$(median "${quits[@]}")" "$(best "${quits[@]}")"
fi

# Starts a test in a fresh start with the built-in list, does what is given to xdotool, waits a second and
# quits from the keyboard: prints the medians of the time from the main window's going away, and from Ctrl+Q,
# until the process has ended.
quit_after() { # label, case name, xdotool arguments...
    local label="$1" name="$2"
    shift 2
    local config="$work/$name"
    mkdir -p "$config/Tavelo"
    lingers=() quits=()
    for ((i = 0; i < runs; i++)); do
        rm -f "$config/Tavelo/tavelomaintenance3.txt"
        launch Tavelo tavelo_in "$config"
        xdotool windowfocus --sync "$window_id" key Return
        sleep 0.3
        xdotool "$@"
        sleep 1
        quit_by_keyboard
        lingers+=("$linger_ms") quits+=("$quit_ms")
    done
    printf "%-28s after the window %4d ms (%d)  after Ctrl+Q %d ms (%d)\n" "$label" \
        "$(median "${lingers[@]}")" "$(best "${lingers[@]}")" "$(median "${quits[@]}")" "$(best "${quits[@]}")"
}

if [[ "$only" == *linger* ]]; then
    # A wrong answer: the laser plays.
    quit_after "quit, with PulseAudio" linger type --delay 20 zzz key Return
fi

if [[ "$only" == *speech* ]]; then
    quit_after "quit, after Say It" speech key ctrl+l
fi
