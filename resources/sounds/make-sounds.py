#!/usr/bin/env python3
"""Makes the game's three sound effects: Laser.wav, OK3.wav and Applause.wav.

Everything is synthesised here from sine waves and seeded noise, so running the script again gives the same
files byte for byte. Output: 16-bit PCM, mono, 22050 Hz, next to this script.

    python3 resources/sounds/make-sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 22050
PEAK = 0.85  # leaves headroom below full scale, so no sample ever clips


def samples(seconds):
    return int(round(seconds * RATE))


def normalise(signal, peak=PEAK):
    loudest = max(abs(x) for x in signal)
    if loudest == 0:
        return list(signal)
    return [x * peak / loudest for x in signal]


def fade(signal, fade_in=0.003, fade_out=0.02):
    """Soft edges, so neither end starts or stops with a click."""
    out = list(signal)
    n_in, n_out = samples(fade_in), samples(fade_out)
    for i in range(min(n_in, len(out))):
        out[i] *= i / n_in
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= i / n_out
    return out


def write_wav(name, signal):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    frames = bytearray()
    for x in signal:
        value = int(round(x * 32767))
        frames += struct.pack("<h", max(-32768, min(32767, value)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))
    print(f"{name}: {len(signal) / RATE:.2f} s, {os.path.getsize(path)} bytes")


def laser():
    """A falling zap: a buzzy tone sweeping down from about 2.4 kHz to 180 Hz, with a fast wobble."""
    length = samples(0.4)
    start, end = 2400.0, 180.0
    phase = 0.0
    out = []
    for i in range(length):
        t = i / length
        frequency = start * (end / start) ** (t ** 0.7)  # exponential fall, quickest at first
        frequency *= 1.0 + 0.06 * math.sin(2 * math.pi * 38 * i / RATE)
        phase += 2 * math.pi * frequency / RATE
        # The first few odd harmonics give the hard, buzzy edge of a square wave without its aliasing.
        tone = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7) if k * frequency < RATE / 2)
        envelope = (1.0 - t) ** 1.5
        out.append(tone * envelope)
    return fade(normalise(out), fade_in=0.002, fade_out=0.01)


def chime():
    """A bright two-note chime, A5 then E6, each note a struck bell that rings away."""
    length = samples(0.5)
    out = [0.0] * length
    # Bell partials: the fundamental, its octave and a slightly sharp twelfth for the metallic shine.
    partials = ((1.0, 1.0), (2.0, 0.45), (3.01, 0.25), (4.2, 0.12))
    for onset, frequency in ((0.0, 880.0), (0.13, 1318.5)):
        first = samples(onset)
        for i in range(first, length):
            t = (i - first) / RATE
            envelope = math.exp(-t * 7.0) * min(1.0, t / 0.002)
            value = 0.0
            for ratio, level in partials:
                if ratio * frequency < RATE / 2:
                    # Higher partials die away sooner, as on a real bell.
                    value += level * math.sin(2 * math.pi * ratio * frequency * t) * math.exp(-t * 6.0 * ratio)
            out[i] += value * envelope
    return fade(normalise(out), fade_in=0.001, fade_out=0.03)


def biquad_bandpass(signal, centre, q):
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in signal:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def reverb(signal, seconds_tail, mix):
    """A small room: four feedback combs in parallel into two all-passes (the classic Schroeder design)."""
    length = len(signal) + samples(seconds_tail)
    dry = list(signal) + [0.0] * (length - len(signal))
    wet = [0.0] * length
    for delay_ms, feedback in ((29.7, 0.78), (37.1, 0.76), (41.1, 0.74), (43.7, 0.72)):
        delay = samples(delay_ms / 1000)
        line = [0.0] * length
        for i in range(length):
            line[i] = dry[i] + (feedback * line[i - delay] if i >= delay else 0.0)
            wet[i] += line[i] * 0.25
    for delay_ms, gain in ((5.0, 0.7), (1.7, 0.7)):
        delay = samples(delay_ms / 1000)
        passed = [0.0] * length
        for i in range(length):
            earlier_in = wet[i - delay] if i >= delay else 0.0
            earlier_out = passed[i - delay] if i >= delay else 0.0
            passed[i] = -gain * wet[i] + earlier_in + gain * earlier_out
        wet = passed
    return [(1 - mix) * d + mix * w for d, w in zip(dry, wet)]


def applause():
    """A couple of seconds of applause: a crowd of clappers, each at their own pace, swelling and dying away."""
    rng = random.Random(20240604)
    duration = 2.2
    length = samples(duration)
    out = [0.0] * length
    for _ in range(28):
        rate = rng.uniform(3.5, 6.0)       # claps per second of this clapper
        hands = rng.uniform(700.0, 2200.0)  # the pitch of their clap, from cupped to flat hands
        loudness = rng.uniform(0.4, 1.0)
        stop = rng.uniform(1.4, duration - 0.15)  # clappers stop one by one, so the applause thins out
        t = rng.uniform(0.0, 0.15)
        while t < stop:
            # The crowd joins in over the first fifth of a second and fades over its last stretch.
            swell = min(1.0, t / 0.2) * min(1.0, (stop - t) / 0.5 + 0.2)
            clap_length = samples(rng.uniform(0.012, 0.03))
            noise = [rng.uniform(-1.0, 1.0) for _ in range(clap_length)]
            burst = biquad_bandpass(noise, hands * rng.uniform(0.9, 1.1), q=1.2)
            first = samples(t)
            for k, value in enumerate(burst):
                if first + k < length:
                    decay = math.exp(-k / (clap_length / 4.0))
                    out[first + k] += value * decay * loudness * swell
            t += (1.0 / rate) * rng.uniform(0.85, 1.15)
    return fade(normalise(reverb(out, seconds_tail=0.2, mix=0.3)), fade_in=0.005, fade_out=0.25)


if __name__ == "__main__":
    write_wav("Laser.wav", laser())
    write_wav("OK3.wav", chime())
    write_wav("Applause.wav", applause())
