#!/usr/bin/env python3
"""Synthesizes the game's sound effects into content/sounds/ as small mono 16-bit WAV files.

Every sound is made here from oscillators, noise and envelopes, so the repository holds its source.
Run it again after changing a recipe: python3 tools/make-sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def envelope(t, length, attack=0.005, release=None):
    """A short attack, then a linear fade to silence at the end (or after `release` seconds)."""
    if t < attack:
        return t / attack
    release = length - attack if release is None else release
    return max(0.0, 1.0 - (t - attack) / release)


def tone(freq, t, shape="sine"):
    phase = (freq * t) % 1.0
    if shape == "square":
        return 1.0 if phase < 0.5 else -1.0
    if shape == "triangle":
        return 4.0 * abs(phase - 0.5) - 1.0
    return math.sin(2 * math.pi * phase)


def render(length, voice):
    return [voice(i / RATE) for i in range(int(length * RATE))]


def write(name, samples, gain=0.8):
    peak = max(1e-9, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(32767 * gain * s / peak)) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def noise_burst(length, cutoff, seed):
    """Noise through a one-pole low-pass: `cutoff` in 0..1, lower is duller."""
    rng = random.Random(seed)
    state = 0.0
    out = []
    for i in range(int(length * RATE)):
        state += cutoff * (rng.uniform(-1, 1) - state)
        out.append(state * envelope(i / RATE, length, 0.002))
    return out


def sweep(f0, f1, length, shape="sine", curve=1.0):
    """A tone gliding from f0 to f1 (phase-continuous)."""
    phase = 0.0
    out = []
    n = int(length * RATE)
    for i in range(n):
        k = (i / n) ** curve
        phase += (f0 + (f1 - f0) * k) / RATE
        out.append(tone(1.0, phase, shape) * envelope(i / RATE, length))
    return out


def notes(sequence, shape="triangle"):
    out = []
    for freq, length in sequence:
        out += render(length, lambda t, f=freq, l=length: tone(f, t, shape) * envelope(t, l, 0.004))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    # A soft heel on tiles: dull noise and a low thump.
    step = noise_burst(0.09, 0.25, 1)
    thump = render(0.09, lambda t: tone(90 - 300 * t, t) * envelope(t, 0.09, 0.002))
    write("footstep", [a + 0.8 * b for a, b in zip(step, thump)], 0.5)
    # Train doors: an air hiss that slides down in pitch.
    hiss = noise_burst(0.7, 0.6, 2)
    write("door_slide", [h * (0.6 + 0.4 * tone(3, i / RATE)) for i, h in enumerate(hiss)], 0.5)
    # Gate warning: two short square beeps.
    beep = render(0.12, lambda t: tone(880, t, "square") * envelope(t, 0.12, 0.003))
    write("alert_beep", beep + [0.0] * int(0.06 * RATE) + beep, 0.35)
    # A glove punch: a fast low sweep under a noise crack.
    punch = sweep(220, 50, 0.18, curve=0.5)
    crack = noise_burst(0.18, 0.8, 3)
    write("punch", [a + 0.6 * b for a, b in zip(punch, crack)], 0.8)
    # Glove pickup: a rising chirp.
    write("pickup", sweep(500, 1200, 0.15, "triangle"), 0.6)
    # Coin: two bright notes, B5 then E6.
    write("coin", notes([(988, 0.07), (1319, 0.18)], "square"), 0.35)
    # Close call: a quick whoosh past the ear.
    rng = random.Random(4)
    whoosh = [rng.uniform(-1, 1) * math.sin(math.pi * i / (0.35 * RATE)) ** 2 for i in range(int(0.35 * RATE))]
    write("close_call", [w * 0.7 + 0.3 * s for w, s in zip(whoosh, sweep(300, 900, 0.35))], 0.6)
    # Power-up: an arpeggio climbing an octave and a half.
    write("powerup", notes([(523, 0.07), (659, 0.07), (784, 0.07), (1047, 0.07), (1319, 0.2)]), 0.5)
    # Win: a short major fanfare.
    write("win", notes([(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.45)]), 0.5)
    # Fail: a sad descending slide.
    write("fail", notes([(392, 0.18), (370, 0.18), (349, 0.18)]) + sweep(330, 180, 0.5, "triangle"), 0.5)


if __name__ == "__main__":
    main()
