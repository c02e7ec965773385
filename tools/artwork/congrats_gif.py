#!/usr/bin/env python3
"""Draws the Foxhunt's final screen picture: fireworks bursting over a night sky while confetti
falls, as a looping animation drawn from plain shapes with our own GIF writer.

usage: congrats_gif.py OUTPUT.gif
"""
import math
import random
import sys

from gif_writer import write_gif
from raster import Canvas

WIDTH, HEIGHT, FRAMES = 300, 200, 16
SKY = (0x1A, 0x23, 0x7E)
SPARK_COLOURS = [(0xFF, 0xEB, 0x3B), (0xFF, 0x52, 0x52), (0x69, 0xF0, 0xAE), (0x40, 0xC4, 0xFF),
                 (0xFF, 0x98, 0x00), (0xE0, 0x40, 0xFB), (0xFF, 0xFF, 0xFF)]
PALETTE = [SKY] + SPARK_COLOURS

# Bursts as (centre x, centre y, colour index, the frame it starts at); each lasts half the loop.
BURSTS = [(80, 70, 0, 0), (220, 60, 1, 4), (150, 110, 3, 8), (250, 130, 5, 12), (60, 140, 2, 10)]
BURST_FRAMES = FRAMES // 2
RAYS = 12


def confetti():
    """Pieces that fall a whole number of heights per loop, so the animation joins up."""
    chance = random.Random(7)
    pieces = []
    for _ in range(36):
        pieces.append((chance.uniform(0, WIDTH), chance.uniform(0, HEIGHT), chance.choice([1, 2]),
                       chance.choice(SPARK_COLOURS), chance.uniform(0, math.pi)))
    return pieces


def frame(index, pieces):
    canvas = Canvas(WIDTH, HEIGHT, SKY, oversample=1)
    for x, y, colour, start in BURSTS:
        age = (index - start) % FRAMES
        if age >= BURST_FRAMES:
            continue
        spread = 8 + age * 7
        dot = max(1.5, 5 - age * 0.5)
        for ray in range(RAYS):
            angle = 2 * math.pi * ray / RAYS
            # The sparks sink a little as they fly out.
            sx, sy = x + math.cos(angle) * spread, y + math.sin(angle) * spread + age * age * 0.3
            canvas.circle(sx, sy, dot, SPARK_COLOURS[colour])
            if age > 1:
                inner = spread * 0.6
                canvas.circle(x + math.cos(angle) * inner, y + math.sin(angle) * inner + age * age * 0.2, dot * 0.6,
                              SPARK_COLOURS[(colour + 1) % len(SPARK_COLOURS)])
    for x, y, loops, colour, tilt in pieces:
        fall = y + index * loops * HEIGHT / FRAMES
        py = fall % HEIGHT
        px = x + 6 * math.sin(tilt + index * 2 * math.pi / FRAMES)
        swing = math.cos(tilt + index * 2 * math.pi / FRAMES)
        canvas.polygon([(px - 4, py - 2 * swing), (px + 4, py + 2 * swing), (px + 4, py + 2 * swing + 3),
                        (px - 4, py - 2 * swing + 3)], colour)
    lookup = {colour: position for position, colour in enumerate(PALETTE)}
    return bytearray(lookup[pixel] for pixel in canvas.pixels)


if __name__ == "__main__":
    pieces = confetti()
    # 100 ms a frame.
    write_gif(sys.argv[1], WIDTH, HEIGHT, PALETTE, [frame(i, pieces) for i in range(FRAMES)], 10)
