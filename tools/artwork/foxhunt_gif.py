#!/usr/bin/env python3
"""Draws the Foxhunt page's animated picture: a fox's head with a trail of paw prints walking
past below it. Everything is drawn here from plain shapes, so the picture can be made again.

usage: foxhunt_gif.py OUTPUT.gif
"""
import sys

from gif_writer import write_gif

WIDTH, HEIGHT, FRAMES = 240, 140, 8
PALETTE = [
    (0xFF, 0xF3, 0xE0),  # 0 background, warm light
    (0xEF, 0x6C, 0x00),  # 1 fox orange
    (0xFF, 0xFF, 0xFF),  # 2 white muzzle and cheeks
    (0x3E, 0x27, 0x23),  # 3 dark brown: nose, eyes, ear tips
    (0xA1, 0x88, 0x7F),  # 4 paw prints
    (0xFF, 0xCC, 0x80),  # 5 inner ears
]


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def fox_head():
    """Shapes from back to front as (colour, test)."""
    cx, top = 120, 8
    return [
        (1, lambda x, y: inside_polygon(x, y, [(cx - 44, top + 4), (cx - 16, top + 30), (cx - 40, top + 44)])),
        (1, lambda x, y: inside_polygon(x, y, [(cx + 44, top + 4), (cx + 16, top + 30), (cx + 40, top + 44)])),
        (5, lambda x, y: inside_polygon(x, y, [(cx - 39, top + 13), (cx - 22, top + 30), (cx - 37, top + 38)])),
        (5, lambda x, y: inside_polygon(x, y, [(cx + 39, top + 13), (cx + 22, top + 30), (cx + 37, top + 38)])),
        (3, lambda x, y: inside_polygon(x, y, [(cx - 44, top + 4), (cx - 38, top + 10), (cx - 42, top + 12)])),
        (3, lambda x, y: inside_polygon(x, y, [(cx + 44, top + 4), (cx + 38, top + 10), (cx + 42, top + 12)])),
        (1, lambda x, y: inside_polygon(
            x, y, [(cx - 46, top + 30), (cx + 46, top + 30), (cx + 30, top + 58), (cx, top + 78), (cx - 30, top + 58)])),
        (2, lambda x, y: inside_polygon(x, y, [(cx - 40, top + 46), (cx - 6, top + 56), (cx, top + 78), (cx - 28, top + 60)])),
        (2, lambda x, y: inside_polygon(x, y, [(cx + 40, top + 46), (cx + 6, top + 56), (cx, top + 78), (cx + 28, top + 60)])),
        (3, lambda x, y: inside_ellipse(x, y, cx - 17, top + 44, 4, 5)),
        (3, lambda x, y: inside_ellipse(x, y, cx + 17, top + 44, 4, 5)),
        (3, lambda x, y: inside_ellipse(x, y, cx, top + 74, 5, 4)),
    ]


def paw(cx, cy):
    """One print: a pad and three toes."""
    return [lambda x, y, cx=cx, cy=cy: inside_ellipse(x, y, cx, cy, 6, 5)] + [
        (lambda x, y, tx=cx + dx, ty=cy - 8: inside_ellipse(x, y, tx, ty, 2.6, 3.2)) for dx in (-6, 0, 6)
    ]


def frame(index):
    pixels = bytearray(WIDTH * HEIGHT)
    shapes = fox_head()
    # Prints along the bottom, walking right: each frame shows the trail one step further on.
    steps = []
    for step in range(index + 1):
        x = 16 + step * 28
        y = 118 if step % 2 == 0 else 106
        steps.extend((4, test) for test in paw(x, y))
    for y in range(HEIGHT):
        for x in range(WIDTH):
            colour = 0
            for shape_colour, test in shapes:
                if test(x + 0.5, y + 0.5):
                    colour = shape_colour
            for shape_colour, test in steps:
                if test(x + 0.5, y + 0.5):
                    colour = shape_colour
            pixels[y * WIDTH + x] = colour
    return pixels


if __name__ == "__main__":
    # 250 ms a frame.
    write_gif(sys.argv[1], WIDTH, HEIGHT, PALETTE, [frame(i) for i in range(FRAMES)], 25)
