#!/usr/bin/env python3
"""Draws the pictures of the Foxhunt's winner registration and winners list from plain shapes:

  register.png  a golden trophy with a fox's head on it and an antenna sending radio waves
  winners.jpg   a winners' podium with gold, silver and bronze stars under a blue sky of confetti

Both are drawn at twice the size they are shown at, so they stay sharp on high-density screens.
The PNG is written here; the JPEG goes through pnmtojpeg (netpbm). The app only ships the results.

usage: register_art.py ASSETS_IMAGES_DIR
"""
import math
import os
import struct
import subprocess
import sys
import zlib

SUPERSAMPLE = 3
# Output pixels per picture unit: the app shows the pictures at their size in units.
DENSITY = 2


class Canvas:
    """An RGB picture drawn at a finer grid and averaged down, so edges come out smooth."""

    def __init__(self, width, height, background):
        self.width, self.height = width * DENSITY, height * DENSITY
        self.w, self.h = self.width * SUPERSAMPLE, self.height * SUPERSAMPLE
        self.pixels = [list(background(x / self.w, y / self.h)) for y in range(self.h) for x in range(self.w)]

    def fill(self, colour, inside, box):
        """Paints colour wherever inside(x, y) holds, x and y in picture units, within box."""
        x0, y0, x1, y1 = box
        s = SUPERSAMPLE * DENSITY
        for sy in range(max(0, int(y0 * s)), min(self.h, int(math.ceil(y1 * s)))):
            y = (sy + 0.5) / s
            row = sy * self.w
            for sx in range(max(0, int(x0 * s)), min(self.w, int(math.ceil(x1 * s)))):
                x = (sx + 0.5) / s
                if inside(x, y):
                    self.pixels[row + sx] = list(colour)

    def ellipse(self, colour, cx, cy, rx, ry):
        self.fill(colour, lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                  (cx - rx, cy - ry, cx + rx, cy + ry))

    def rect(self, colour, x0, y0, x1, y1, radius=0.0):
        def inside(x, y):
            dx = max(x0 + radius - x, 0.0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0.0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.fill(colour, inside, (x0, y0, x1, y1))

    def polygon(self, colour, points):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill(colour, lambda x, y: inside_polygon(x, y, points), (min(xs), min(ys), max(xs), max(ys)))

    def arc(self, colour, cx, cy, radius, width, start, end):
        """A ring segment between two angles in degrees (0 to the right, counter-clockwise)."""
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - radius) > width / 2:
                return False
            angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return start <= angle <= end
        r = radius + width
        self.fill(colour, inside, (cx - r, cy - r, cx + r, cy + r))

    def star(self, colour, cx, cy, outer, inner=None, points=5):
        inner = inner or outer * 0.45
        corners = []
        for i in range(points * 2):
            r = outer if i % 2 == 0 else inner
            a = math.pi / 2 + i * math.pi / points
            corners.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        self.polygon(colour, corners)

    def rgb_rows(self):
        s = SUPERSAMPLE
        n = s * s
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                total = [0, 0, 0]
                for sy in range(s):
                    base = (y * s + sy) * self.w + x * s
                    for sx in range(s):
                        p = self.pixels[base + sx]
                        total[0] += p[0]
                        total[1] += p[1]
                        total[2] += p[2]
                row += bytes(int(round(c / n)) for c in total)
            yield bytes(row)


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def write_png(canvas, path):
    raw = b"".join(b"\x00" + row for row in canvas.rgb_rows())

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def write_jpeg(canvas, path):
    ppm = b"P6 %d %d 255\n" % (canvas.width, canvas.height) + b"".join(canvas.rgb_rows())
    with open(path, "wb") as out:
        subprocess.run(["pnmtojpeg", "--quality=90", "--optimize"], input=ppm, stdout=out, check=True)


GOLD = (0xFF, 0xC1, 0x07)
GOLD_DARK = (0xE0, 0x9A, 0x00)
GOLD_LIGHT = (0xFF, 0xE0, 0x82)
FOX = (0xEF, 0x6C, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)
BROWN = (0x3E, 0x27, 0x23)
NAVY = (0x1A, 0x3A, 0x8F)
WAVE = (0x29, 0x79, 0xFF)


def fox_head(c, cx, cy, size):
    """A fox's face seen from the front, centred on (cx, cy)."""
    s = size
    c.polygon(FOX, [(cx - 0.95 * s, cy - 1.05 * s), (cx - 0.25 * s, cy - 0.45 * s), (cx - 0.8 * s, cy - 0.1 * s)])
    c.polygon(FOX, [(cx + 0.95 * s, cy - 1.05 * s), (cx + 0.25 * s, cy - 0.45 * s), (cx + 0.8 * s, cy - 0.1 * s)])
    c.polygon(BROWN, [(cx - 0.95 * s, cy - 1.05 * s), (cx - 0.8 * s, cy - 0.78 * s), (cx - 0.68 * s, cy - 0.88 * s)])
    c.polygon(BROWN, [(cx + 0.95 * s, cy - 1.05 * s), (cx + 0.8 * s, cy - 0.78 * s), (cx + 0.68 * s, cy - 0.88 * s)])
    c.polygon(FOX, [(cx - 0.9 * s, cy - 0.45 * s), (cx + 0.9 * s, cy - 0.45 * s), (cx, cy + 0.85 * s)])
    c.ellipse(FOX, cx, cy - 0.35 * s, 0.7 * s, 0.45 * s)
    c.polygon(WHITE, [(cx - 0.85 * s, cy - 0.25 * s), (cx - 0.1 * s, cy + 0.1 * s), (cx, cy + 0.85 * s)])
    c.polygon(WHITE, [(cx + 0.85 * s, cy - 0.25 * s), (cx + 0.1 * s, cy + 0.1 * s), (cx, cy + 0.85 * s)])
    c.ellipse(BROWN, cx - 0.32 * s, cy - 0.3 * s, 0.09 * s, 0.12 * s)
    c.ellipse(BROWN, cx + 0.32 * s, cy - 0.3 * s, 0.09 * s, 0.12 * s)
    c.ellipse(BROWN, cx, cy + 0.72 * s, 0.13 * s, 0.1 * s)


def draw_register():
    width, height = 240, 180
    c = Canvas(width, height, lambda x, y: mix((0xFF, 0xF8, 0xE1), (0xFF, 0xEC, 0xB3), y))
    c.ellipse((0xFF, 0xE0, 0x82), 120, 92, 86, 86)

    # The antenna on the left sends its waves towards the trophy.
    c.rect(NAVY, 34, 60, 38, 150)
    c.polygon(NAVY, [(24, 150), (48, 150), (36, 128)])
    c.ellipse(WAVE, 36, 58, 5, 5)
    for radius in (14, 24, 34):
        c.arc(WAVE, 36, 58, radius, 4, 20, 70)
        c.arc(WAVE, 36, 58, radius, 4, 110, 160)

    # The trophy: handles, bowl, stem and base.
    c.arc(GOLD_DARK, 88, 62, 20, 7, 90, 270)
    c.arc(GOLD_DARK, 152, 62, 20, 7, 0, 90)
    c.arc(GOLD_DARK, 152, 62, 20, 7, 270, 360)
    c.polygon(GOLD, [(86, 34), (154, 34), (148, 86), (134, 104), (106, 104), (92, 86)])
    c.ellipse(GOLD, 120, 94, 27, 14)
    c.rect(GOLD_LIGHT, 86, 30, 154, 38, 3)
    c.polygon(GOLD_LIGHT, [(94, 42), (101, 42), (106, 92), (100, 90)])
    c.rect(GOLD_DARK, 113, 104, 127, 128)
    c.rect(GOLD, 98, 126, 142, 136, 3)
    c.rect(NAVY, 90, 136, 150, 156, 4)
    c.rect(GOLD_LIGHT, 104, 142, 136, 150, 2)
    fox_head(c, 120, 66, 19)

    # A few sparkles around the cup.
    c.star(WHITE, 176, 28, 7, 2.5, 4)
    c.star(WHITE, 196, 112, 5, 2, 4)
    c.star(GOLD_DARK, 66, 24, 5, 2, 4)
    return c


def draw_winners():
    width, height = 380, 150
    c = Canvas(width, height, lambda x, y: mix((0x1A, 0x3A, 0x8F), (0x44, 0x8A, 0xFF), y))
    confetti = [(0xFF, 0x52, 0x52), GOLD, (0x4C, 0xAF, 0x50), (0x40, 0xC4, 0xFF), WHITE, FOX]
    for i in range(46):
        x = (i * 97.0 + 13) % width
        y = (i * 37.0 + 7) % 92
        colour = confetti[i % len(confetti)]
        if i % 3 == 0:
            c.ellipse(colour, x, y, 2.6, 2.6)
        else:
            angle = i * 0.7
            dx, dy = 4 * math.cos(angle), 4 * math.sin(angle)
            c.polygon(colour, [(x - dx - dy * 0.3, y - dy + dx * 0.3), (x + dx - dy * 0.3, y + dy + dx * 0.3),
                               (x + dx + dy * 0.3, y + dy - dx * 0.3), (x - dx + dy * 0.3, y - dy - dx * 0.3)])

    # The podium: second place left, first in the middle, third right.
    floor = 150
    steps = [(112, 88, (0xCF, 0xD8, 0xDC), (0xB0, 0xBE, 0xC5)),
             (166, 62, (0xFF, 0xE0, 0x82), GOLD),
             (220, 104, (0xFF, 0xCC, 0xBC), (0xD8, 0x8C, 0x5A))]
    for left, top, face, star in steps:
        c.rect((0x0D, 0x22, 0x5C), left + 3, top + 3, left + 51, floor)
        c.rect(face, left, top, left + 48, floor, 3)
        c.rect(star, left, top, left + 48, top + 6, 2)
        c.star(star, left + 24, top - 20, 15)
    fox_head(c, 190, 116, 12)
    c.rect((0x0D, 0x22, 0x5C), 0, 146, width, 150)
    return c


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    write_png(draw_register(), os.path.join(out, "register.png"))
    write_jpeg(draw_winners(), os.path.join(out, "winners.jpg"))


if __name__ == "__main__":
    main()
