"""Synthesises the interface sounds: 16-bit PCM mono, 44100 Hz.

Usage: sounds.py OUT_DIR  (writes lock.wav, ting.wav, till.wav)
"""
import os
import sys
import wave

import numpy as np

RATE = 44100
PEAK = 0.6          # headroom: interface sounds should sit under other audio
SEED = 5150


def timeline(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def fades(x, fade_in=0.002, fade_out=0.02):
    """Raised-cosine ends so the first and last samples are zero: no clicks."""
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    x = x.copy()
    x[:n_in] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, n_in))
    x[-n_out:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n_out))
    return x


def resonator(x, freq, q):
    """Two-pole band-pass: gives noise bursts a woody or metallic body."""
    w = 2 * np.pi * freq / RATE
    r = np.exp(-w / (2 * q))
    a1, a2 = -2 * r * np.cos(w), r * r
    gain = 1 - r
    y = np.zeros_like(x)
    y1 = y2 = 0.0
    for i, v in enumerate(x):
        y0 = gain * v - a1 * y1 - a2 * y2
        y[i] = y0
        y2, y1 = y1, y0
    return y


def lowpass(x, cutoff):
    """One-pole low-pass, run twice: takes the hiss off noise transients."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    for _ in range(2):
        y = np.zeros_like(x)
        prev = 0.0
        for i, v in enumerate(x):
            prev = (1 - a) * v + a * prev
            y[i] = prev
        x = y
    return x


def tick(t, start, modes, noise, rng, decay):
    """One mechanical contact: a noise transient plus a few damped modes."""
    s = np.zeros_like(t)
    on = t >= start
    tt = t[on] - start
    env = (1 - np.exp(-tt / 0.0004)) * np.exp(-tt / decay)
    burst = rng.standard_normal(tt.size) * np.exp(-tt / (decay * 0.4)) * (1 - np.exp(-tt / 0.0003))
    body = sum(resonator(burst, f, q) * a for f, q, a in noise)
    ring = sum(a * np.sin(2 * np.pi * f * tt) * np.exp(-tt / d) for f, a, d in modes)
    s[on] = body * 3.0 + ring * env
    return s


def lock():
    rng = np.random.default_rng(SEED)
    t = timeline(0.15)
    # A light latch click, then the heavier clack of the bolt seating.
    click = tick(t, 0.004, [(3150, 0.35, 0.004), (5200, 0.15, 0.002)],
                 [(2900, 6, 1.0), (4700, 8, 0.5)], rng, 0.006)
    clack = tick(t, 0.062, [(1180, 0.5, 0.012), (1930, 0.3, 0.008), (640, 0.25, 0.018)],
                 [(1300, 4, 1.0), (2300, 6, 0.6)], rng, 0.014)
    return fades(lowpass(0.75 * click + clack, 6500), 0.001, 0.02)


def bell(t, start, f0, partials, length):
    """Struck metal: inharmonic partials, higher ones dying sooner."""
    s = np.zeros_like(t)
    on = t >= start
    tt = t[on] - start
    attack = 1 - np.exp(-tt / 0.0015)
    for ratio, amp, decay in partials:
        # A slight detuned twin gives the gentle beating of a real bell.
        f = f0 * ratio
        s[on] += amp * attack * np.exp(-tt / (decay * length)) * (
            np.sin(2 * np.pi * f * tt) + 0.12 * np.sin(2 * np.pi * (f + 3.1) * tt + 1.0))
    return s


def ting():
    t = timeline(0.5)
    partials = [(1.0, 1.0, 0.32), (2.76, 0.34, 0.15), (5.40, 0.12, 0.07), (8.93, 0.03, 0.035)]
    return fades(bell(t, 0.0, 1568.0, partials, 1.0), 0.001, 0.04)   # G6


def till():
    t = timeline(0.6)
    # Soft chime: mostly harmonic partials, so the two notes read as a tune.
    partials = [(1.0, 1.0, 0.22), (2.0, 0.25, 0.11), (3.0, 0.08, 0.06), (4.16, 0.05, 0.04)]
    first = bell(t, 0.0, 987.77, partials, 1.0)          # B5
    second = bell(t, 0.16, 1318.51, partials, 1.2)       # E6, a fourth up
    return fades(0.8 * first + second, 0.001, 0.05)


def write(path, x):
    x = x / np.max(np.abs(x)) * PEAK
    pcm = np.round(x * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main():
    out = sys.argv[1]
    write(os.path.join(out, "lock.wav"), lock())
    write(os.path.join(out, "ting.wav"), ting())
    write(os.path.join(out, "till.wav"), till())


if __name__ == "__main__":
    main()
