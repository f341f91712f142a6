#!/usr/bin/env python3
"""Counts the sounds in a raw recording (16-bit little-endian samples, interleaved channels) and, given the
times at which they were played, tells which plays were heard.

    count_onsets.py RECORDING [--rate 44100] [--channels 2] [--expect N]
                    [--plays PLAYS --start EPOCH_SECONDS]

The recording is cut into 10 ms windows. A window is loud when the RMS level of its loudest channel reaches
--threshold (full scale being 1.0). A sound starts (an onset) at a loud window that follows at least --gap
seconds of quiet windows, so the claps within one applause, or a chime's second note, count once.

PLAYS holds one line per play, "MILLISECONDS_SINCE_EPOCH NAME", as bench_sounds prints them; --start is the
time at which the recording began, in seconds since the epoch. Each play is heard when an onset falls
between it and the next play, and its delay is shown: good to a few tens of milliseconds, as the recorder
takes a moment to connect after --start.

Exits with 1 if --expect is given and the number of onsets differs, or if a play was not heard.
Standard library only.
"""

import argparse
import array
import math
import sys


def levels(path, channels, rate):
    """The RMS level of the loudest channel in each 10 ms window."""
    with open(path, "rb") as recording:
        raw = recording.read()
    frame = 2 * channels
    samples = array.array("h")
    samples.frombytes(raw[: len(raw) // frame * frame])
    if sys.byteorder != "little":
        samples.byteswap()
    window = rate // 100
    step = window * channels
    found = []
    for start in range(0, len(samples) - step + 1, step):
        loudest = 0.0
        for channel in range(channels):
            part = samples[start + channel : start + step : channels]
            loudest = max(loudest, math.sqrt(sum(x * x for x in part) / window) / 32768.0)
        found.append(loudest)
    return found


def onsets(window_levels, threshold, gap_windows):
    """(start seconds, seconds loud until the next onset) for each sound."""
    found = []
    quiet = gap_windows  # the recording starts in silence
    for index, level in enumerate(window_levels):
        if level >= threshold:
            if quiet >= gap_windows:
                found.append([index / 100.0, 0.0])
            found[-1][1] += 0.01
            quiet = 0
        else:
            quiet += 1
    return found


def read_plays(path, start):
    plays = []
    with open(path) as lines:
        for line in lines:
            parts = line.split()
            if len(parts) == 2 and parts[0].isdigit():
                plays.append((int(parts[0]) / 1000.0 - start, parts[1]))
    return plays


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("recording")
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--threshold", type=float, default=0.01, help="RMS level of a loud window (default 0.01)")
    parser.add_argument("--gap", type=float, default=0.3, help="seconds of quiet before an onset (default 0.3)")
    parser.add_argument("--plays", help='file of "MILLISECONDS_SINCE_EPOCH NAME" lines, one per play')
    parser.add_argument("--start", type=float, help="seconds since the epoch at which the recording began")
    parser.add_argument("--expect", type=int, help="the number of onsets there should be")
    args = parser.parse_args()
    if (args.plays is None) != (args.start is None):
        parser.error("--plays and --start go together")

    window_levels = levels(args.recording, args.channels, args.rate)
    heard = onsets(window_levels, args.threshold, round(args.gap * 100))
    print(f"recording: {len(window_levels) / 100.0:.1f} s, {len(heard)} onsets")
    ok = True

    if args.plays is not None:
        plays = read_plays(args.plays, args.start)
        matched, delays = 0, []
        for index, (at, name) in enumerate(plays):
            until = plays[index + 1][0] if index + 1 < len(plays) else at + 5.0
            # A little before the play too: the recording's clock starts a moment after --start.
            hits = [onset for onset, _ in heard if at - 0.1 <= onset < until - 0.1]
            if hits:
                matched += 1
                delays.append(hits[0] - at)
                loud = next(length for onset, length in heard if onset == hits[0])
                print(f"  play {index + 1:2d} {name:8s} at {at:6.2f} s: heard {1000 * (hits[0] - at):+5.0f} ms, "
                      f"for {loud:.2f} s")
            else:
                print(f"  play {index + 1:2d} {name:8s} at {at:6.2f} s: NOT HEARD")
        unplayed = [onset for onset, _ in heard if not plays or onset < plays[0][0] - 0.1]
        for onset in unplayed:
            print(f"  onset at {onset:6.2f} s before any play")
        summary = f"plays heard: {matched} of {len(plays)}"
        if delays:
            delays.sort()
            summary += f" (delay median {1000 * delays[len(delays) // 2]:+.0f} ms, max {1000 * delays[-1]:+.0f} ms)"
        print(summary)
        ok = matched == len(plays) and not unplayed
    else:
        for onset, loud in heard:
            print(f"  onset at {onset:6.2f} s, loud for {loud:.2f} s")

    if args.expect is not None:
        print(f"onsets: {len(heard)} of {args.expect}")
        ok = ok and len(heard) == args.expect
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
