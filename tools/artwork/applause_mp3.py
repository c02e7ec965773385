#!/usr/bin/env python3
"""Makes the Foxhunt's applause: a crowd of clappers, each clap a short burst of band-passed
noise, swelling in and dying away over about three and a half seconds. The sound is written as a
WAV file and encoded to MP3 with LAME (Debian package "lame").

usage: applause_mp3.py OUTPUT.mp3
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
LENGTH_S = 3.6
CLAPPERS = 18


def band_pass(samples, centre, q):
    """A two-pole band-pass (the audio cookbook's constant-peak form), run over the samples."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def clap(chance):
    """One clap: a snap of noise, shaped by the hollow of the hands (a band between 800 and
    2500 Hz) and dying away within a few tens of milliseconds."""
    length = int(RATE * 0.06)
    decay = chance.uniform(0.006, 0.014)
    noise = [chance.uniform(-1, 1) * math.exp(-n / RATE / decay) for n in range(length)]
    return band_pass(noise, chance.uniform(800, 2500), chance.uniform(1.2, 2.5))


def crowd_level(t):
    """The crowd joins in over half a second and fades over the last second."""
    return min(1.0, t / 0.5) * min(1.0, max(0.0, (LENGTH_S - t) / 1.0))


def applause():
    chance = random.Random(2026)
    claps = [clap(chance) for _ in range(24)]
    mix = [0.0] * int(RATE * LENGTH_S)
    for _ in range(CLAPPERS):
        rate = chance.uniform(3.5, 5.5)
        t = chance.uniform(0, 0.4)
        while t < LENGTH_S:
            sound = chance.choice(claps)
            gain = chance.uniform(0.5, 1.0) * crowd_level(t)
            start = int(t * RATE)
            for offset, value in enumerate(sound[:len(mix) - start]):
                mix[start + offset] += value * gain
            t += chance.gauss(1 / rate, 0.02 / rate * 4)
    peak = max(abs(value) for value in mix) or 1.0
    return [value / peak * 0.85 for value in mix]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(value * 32767)) for value in samples))


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "applause.wav")
        write_wav(wav, applause())
        subprocess.run(["lame", "--quiet", "-V", "4", wav, sys.argv[1]], check=True)
