#!/usr/bin/env python3
"""Synthesizes the game's sound effects into content/sounds/ as small mono 16-bit WAV files.

Every sound is made here from oscillators, noise and envelopes, so the repository holds its source.
The music loops (sounds/music/<mood>.wav, one per time of day) play under the effects: their peaks
stay at MUSIC_PEAK and the effects' at most EFFECT_PEAK, so music and two effects at once stay below
full scale. Run it again after changing a recipe: python3 tools/make-sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
MUSIC_PEAK = 0.22
EFFECT_PEAK = 0.38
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


def write(name, samples, gain=EFFECT_PEAK):
    """Writes the samples normalised to the peak `gain` (of full scale)."""
    peak = max(1e-9, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(32767 * gain * s / peak)) for s in samples)
    os.makedirs(os.path.dirname(os.path.join(OUT, name + ".wav")), exist_ok=True)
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
    write("footstep", [a + 0.8 * b for a, b in zip(step, thump)], EFFECT_PEAK)
    # Train doors: an air hiss that slides down in pitch.
    hiss = noise_burst(0.7, 0.6, 2)
    write("door_slide", [h * (0.6 + 0.4 * tone(3, i / RATE)) for i, h in enumerate(hiss)], EFFECT_PEAK)
    # Gate warning: two short square beeps.
    beep = render(0.12, lambda t: tone(880, t, "square") * envelope(t, 0.12, 0.003))
    write("alert_beep", beep + [0.0] * int(0.06 * RATE) + beep, 0.35)
    # A glove punch: a fast low sweep under a noise crack.
    punch = sweep(220, 50, 0.18, curve=0.5)
    crack = noise_burst(0.18, 0.8, 3)
    write("punch", [a + 0.6 * b for a, b in zip(punch, crack)], EFFECT_PEAK)
    # Glove pickup: a rising chirp.
    write("pickup", sweep(500, 1200, 0.15, "triangle"), EFFECT_PEAK)
    # Coin: two bright notes, B5 then E6.
    write("coin", notes([(988, 0.07), (1319, 0.18)], "square"), 0.35)
    # Close call: a quick whoosh past the ear.
    rng = random.Random(4)
    whoosh = [rng.uniform(-1, 1) * math.sin(math.pi * i / (0.35 * RATE)) ** 2 for i in range(int(0.35 * RATE))]
    write("close_call", [w * 0.7 + 0.3 * s for w, s in zip(whoosh, sweep(300, 900, 0.35))], EFFECT_PEAK)
    # Power-up: an arpeggio climbing an octave and a half.
    write("powerup", notes([(523, 0.07), (659, 0.07), (784, 0.07), (1047, 0.07), (1319, 0.2)]), EFFECT_PEAK)
    # Win: a short major fanfare.
    write("win", notes([(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.45)]), EFFECT_PEAK)
    # Fail: a sad descending slide.
    write("fail", notes([(392, 0.18), (370, 0.18), (349, 0.18)]) + sweep(330, 180, 0.5, "triangle"), EFFECT_PEAK)
    make_music()


# ---------------------------------------------------------------- music
NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def freq(name, octave):
    return 440.0 * 2 ** ((NOTE[name] + 12 * (octave - 4) - 9) / 12)


def chord(root, quality):
    """The three notes of a chord as semitones above C4 (major "", minor "m", seventh "7")."""
    r = NOTE[root]
    third = 3 if quality.startswith("m") else 4
    top = 10 if quality.endswith("7") else 7
    return [r, r + third, r + top]


# Mood: beats per minute, chords (one a bar, four bars), the arpeggio's pattern and voice, drums.
MOODS = {
    "morning": (112, [("C", ""), ("A", "m"), ("F", ""), ("G", "")], [0, 1, 2, 1, 0, 2, 1, 2], "triangle", "light"),
    "noon": (124, [("F", ""), ("G", ""), ("E", "m"), ("A", "m")], [0, 2, 1, 2, 0, 2, 1, 2], "square", "full"),
    "evening": (96, [("D", "m7"), ("G", ""), ("C", ""), ("A", "m")], [0, 1, 2, 1], "sine", "light"),
    "night": (84, [("A", "m"), ("F", ""), ("D", "m"), ("E", "")], [0, 2, 1, 2], "sine", "none"),
    "rush hour": (138, [("E", "m"), ("C", ""), ("G", ""), ("D", "")], [0, 1, 2, 1, 2, 1, 0, 1], "square", "full"),
}


def music(mood):
    """A four-bar loop: a soft pad on the chord, a plucked arpeggio, a bass on the beat, light drums.
    Every voice ends inside the loop, so it repeats without a click."""
    bpm, chords, pattern, voice, drums = MOODS[mood]
    beat = 60.0 / bpm
    bar = 4 * beat
    n = int(round(4 * bar * RATE))
    out = [0.0] * n
    rng = random.Random(len(mood))

    def add(start, length, fn, gain):
        i0 = int(start * RATE)
        for i in range(min(int(length * RATE), n - i0)):
            out[i0 + i] += gain * fn(i / RATE)

    for b, (root, quality) in enumerate(chords):
        notes_of = chord(root, quality)
        t0 = b * bar
        for semis in notes_of:  # pad: a slow swell and fade within the bar
            f = 261.63 * 2 ** (semis / 12)
            add(t0, bar, lambda t, f=f: tone(f, t) * math.sin(math.pi * t / bar) ** 2, 0.10)
        step = bar / len(pattern) / (2 if len(pattern) <= 4 else 1)
        for k in range(int(round(bar / step))):  # arpeggio an octave up
            f = 523.25 * 2 ** (notes_of[pattern[k % len(pattern)]] / 12)
            add(t0 + k * step, step, lambda t, f=f: tone(f, t, voice) * math.exp(-t * 9), 0.07 if voice == "square" else 0.12)
        for k in range(4):  # bass: the root, an octave below C3
            f = 65.41 * 2 ** (NOTE[root] / 12)
            add(t0 + k * beat, beat * 0.9, lambda t, f=f: tone(f, t, "triangle") * math.exp(-t * 3.5), 0.28)
        if drums == "none":
            continue
        for k in range(8):  # drums: kick on 1 and 3, a hat on every half beat, a clap on 2 and 4
            t = t0 + k * beat / 2
            add(t, 0.05, lambda x: rng.uniform(-1, 1) * math.exp(-x * 80), 0.05)
            if k % 4 == 0:
                add(t, 0.18, lambda x: tone(55 + 90 * math.exp(-x * 30), x) * math.exp(-x * 18), 0.45)
            if drums == "full" and k % 4 == 2:
                add(t, 0.12, lambda x: rng.uniform(-1, 1) * math.exp(-x * 25), 0.16)
    return out


def make_music():
    for mood in MOODS:
        write("music/" + mood.replace(" ", "_"), music(mood), MUSIC_PEAK)


if __name__ == "__main__":
    main()
