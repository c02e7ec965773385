#!/usr/bin/env python3
"""Draws the pictures of the Foxhunt's reward screens, operator2.jpg to operator8.jpg: simple
radio scenes made of plain shapes, twice the size they are shown at, so they can be made again.

usage: operator_pictures.py OUTPUT_DIR
"""
import math
import os
import sys

from jpeg_writer import write_jpeg
from raster import Canvas

NAVY = (0x1A, 0x3A, 0x8F)
BLUE = (0x44, 0x8A, 0xFF)
LIGHT_BLUE = (0x40, 0xC4, 0xFF)
PALE_BLUE = (0xE3, 0xF2, 0xFD)
WHITE = (0xFF, 0xFF, 0xFF)
DARK = (0x26, 0x32, 0x38)
GREY = (0x60, 0x7D, 0x8B)
LIGHT_GREY = (0xCF, 0xD8, 0xDC)
SKIN = (0xF1, 0xC2, 0x9B)
HAIR = (0x5D, 0x40, 0x37)
WOOD = (0x8D, 0x6E, 0x63)
DARK_WOOD = (0x6D, 0x4C, 0x41)
DISPLAY = (0xB9, 0xF6, 0xCA)
DISPLAY_TEXT = (0x1B, 0x5E, 0x20)
ORANGE = (0xFF, 0x98, 0x00)
RED = (0xF4, 0x43, 0x36)
GREEN = (0x4C, 0xAF, 0x50)
DARK_GREEN = (0x38, 0x8E, 0x3C)
YELLOW = (0xFF, 0xEB, 0x3B)
SEPIA = (0xEF, 0xE0, 0xC8)
SEPIA_DARK = (0x4E, 0x34, 0x2E)


def signals(canvas, x, y, first, step, count, width, colour, sides=((-45, 45), (135, 225))):
    """Rings of signal leaving an antenna tip to both sides."""
    for ring in range(count):
        for start, end in sides:
            canvas.arc(x, y, first + ring * step, width, start, end, colour)


def operator_at_radio():
    c = Canvas(400, 598)
    c.vertical_gradient(PALE_BLUE, (0xBB, 0xDE, 0xFB))
    # Operator behind the desk: shoulders, neck, head, hair, headphones.
    c.rounded_rect(95, 250, 305, 470, 60, BLUE)
    c.rect(180, 215, 220, 260, SKIN)
    c.circle(200, 170, 58, SKIN)
    c.ellipse(200, 130, 60, 32, HAIR)
    c.arc(200, 168, 66, 12, 0, 180, DARK)
    c.rounded_rect(126, 150, 150, 200, 10, DARK)
    c.rounded_rect(250, 150, 274, 200, 10, DARK)
    c.circle(180, 170, 6, DARK)
    c.circle(220, 170, 6, DARK)
    c.arc(200, 182, 20, 5, 200, 340, DARK)
    # Desk microphone on its stand, close to the mouth.
    c.line(300, 420, 260, 250, 7, GREY)
    c.rounded_rect(236, 205, 270, 255, 14, DARK)
    c.ellipse(300, 425, 34, 10, DARK)
    # The desk and the radio on it.
    c.rect(0, 430, 400, 598, WOOD)
    c.rect(0, 430, 400, 446, DARK_WOOD)
    c.rounded_rect(40, 330, 250, 436, 12, DARK)
    c.rect(58, 348, 160, 382, DISPLAY)
    c.rect(66, 356, 120, 364, DISPLAY_TEXT)
    c.rect(66, 370, 140, 376, DISPLAY_TEXT)
    c.circle(205, 372, 26, GREY)
    c.circle(205, 372, 18, LIGHT_GREY)
    for index in range(4):
        c.circle(70 + index * 28, 410, 8, LIGHT_GREY)
    # Antenna from the radio, calling out.
    c.line(70, 332, 40, 250, 5, GREY)
    c.circle(40, 250, 7, RED)
    signals(c, 40, 250, 20, 16, 3, 5, ORANGE, sides=((100, 170),))
    return c


def codeplug_settings():
    c = Canvas(400, 504)
    c.vertical_gradient((0xE0, 0xF7, 0xFA), (0x80, 0xDE, 0xEA))
    # Handheld radio with its channel list on the display.
    c.rect(152, 40, 176, 150, DARK)
    c.circle(164, 40, 12, DARK)
    c.rounded_rect(110, 130, 290, 480, 26, DARK)
    c.rect(126, 124, 160, 132, GREY)
    c.rounded_rect(132, 160, 268, 270, 8, DISPLAY)
    for index, length in enumerate((96, 72, 110, 60)):
        c.rect(146, 174 + index * 24, 146 + length, 186 + index * 24, DISPLAY_TEXT)
    c.rect(146, 174, 158, 186, RED)
    for row in range(4):
        for column in range(3):
            x, y = 140 + column * 44, 300 + row * 42
            c.rounded_rect(x, y, x + 32, y + 28, 6, GREY)
    # A gear and two sliders: the settings being tuned.
    gx, gy = 320, 100
    for tooth in range(8):
        angle = tooth * math.pi / 4
        dx, dy = math.cos(angle), math.sin(angle)
        px, py = -dy, dx
        c.polygon([(gx + dx * 30 + px * 10, gy + dy * 30 + py * 10), (gx + dx * 52 + px * 8, gy + dy * 52 + py * 8),
                   (gx + dx * 52 - px * 8, gy + dy * 52 - py * 8), (gx + dx * 30 - px * 10, gy + dy * 30 - py * 10)],
                  NAVY)
    c.circle(gx, gy, 40, NAVY)
    c.circle(gx, gy, 16, (0xE0, 0xF7, 0xFA))
    for index, knob in enumerate((40, 70)):
        y = 380 + index * 50
        c.rounded_rect(310, y - 4, 390, y + 4, 4, WHITE)
        c.circle(310 + knob, y, 12, ORANGE)
    return c


def repeater_on_hill():
    c = Canvas(400, 464)
    c.vertical_gradient((0x81, 0xD4, 0xFA), (0xE1, 0xF5, 0xFE))
    c.circle(330, 80, 36, YELLOW)
    c.ellipse(90, 470, 240, 110, DARK_GREEN)
    c.ellipse(330, 480, 220, 90, GREEN)
    # Lattice mast with its braces.
    base_y, top_y = 390, 120
    left, right, top_half = 150, 250, 14
    c.line(left, base_y, 200 - top_half, top_y, 7, DARK)
    c.line(right, base_y, 200 + top_half, top_y, 7, DARK)
    levels = 6
    for level in range(levels + 1):
        t = level / levels
        y = base_y + (top_y - base_y) * t
        half = 50 + (top_half - 50) * t
        c.line(200 - half, y, 200 + half, y, 4, DARK)
        if level < levels:
            t2 = (level + 1) / levels
            y2 = base_y + (top_y - base_y) * t2
            half2 = 50 + (top_half - 50) * t2
            c.line(200 - half, y, 200 + half2, y2, 3, GREY)
            c.line(200 + half, y, 200 - half2, y2, 3, GREY)
    c.rect(196, 60, 204, 122, DARK)
    c.circle(200, 58, 8, RED)
    signals(c, 200, 58, 30, 22, 4, 6, WHITE)
    # A repeater cabinet at the foot of the mast.
    c.rounded_rect(260, 350, 320, 400, 6, LIGHT_GREY)
    c.rect(270, 362, 310, 368, GREEN)
    return c


def news_pages():
    c = Canvas(400, 464)
    c.vertical_gradient((0xFF, 0xF8, 0xE1), (0xFF, 0xE0, 0xB2))
    # A newspaper, slightly turned, with its headline and columns.
    angle = math.radians(-6)

    def turned(points):
        cx, cy = 200, 240
        return [(cx + (x - cx) * math.cos(angle) - (y - cy) * math.sin(angle),
                 cy + (x - cx) * math.sin(angle) + (y - cy) * math.cos(angle)) for x, y in points]

    def block(x0, y0, x1, y1, colour):
        c.polygon(turned([(x0, y0), (x1, y0), (x1, y1), (x0, y1)]), colour)

    block(66, 66, 346, 426, (0xBD, 0xBD, 0xBD))
    block(56, 56, 336, 416, WHITE)
    block(76, 76, 316, 106, DARK)
    block(76, 116, 250, 124, GREY)
    block(76, 140, 196, 250, PALE_BLUE)
    for row in range(9):
        block(212, 140 + row * 14, 316 if row % 3 else 290, 146 + row * 14, LIGHT_GREY)
    for row in range(9):
        block(76, 268 + row * 14, 196 if row % 4 else 170, 274 + row * 14, LIGHT_GREY)
        block(212, 268 + row * 14, 316 if row % 2 else 296, 274 + row * 14, LIGHT_GREY)
    # The picture on the front page: a small mast sending.
    tip = turned([(136, 160)])[0]
    foot_left, foot_right = turned([(120, 240)])[0], turned([(152, 240)])[0]
    c.polygon([tip, foot_right, foot_left], BLUE)
    c.circle(tip[0], tip[1], 5, RED)
    signals(c, tip[0], tip[1], 14, 12, 3, 4, BLUE)
    # A handheld resting on the paper.
    c.rounded_rect(300, 300, 360, 440, 12, DARK)
    c.rect(318, 250, 328, 302, DARK)
    c.rounded_rect(308, 316, 352, 350, 4, DISPLAY)
    return c


def team_logo():
    c = Canvas(400, 224)
    c.vertical_gradient(NAVY, BLUE)
    # The tower in white, narrowing to its tip, with the signal rings around it.
    c.polygon([(200, 40), (236, 200), (222, 200), (200, 90), (178, 200), (164, 200)], WHITE)
    for y, half in ((120, 10), (160, 18)):
        c.rect(200 - half - 6, y, 200 + half + 6, y + 6, WHITE)
    c.circle(200, 40, 10, WHITE)
    signals(c, 200, 40, 30, 24, 3, 7, LIGHT_BLUE, sides=((-35, 35), (145, 215)))
    c.rect(120, 200, 280, 208, WHITE)
    return c


def scientist_portrait():
    c = Canvas(400, 312)
    c.vertical_gradient(SEPIA, (0xD7, 0xC2, 0xA0))
    # An oval frame with the silhouette of a bearded scientist of the nineteenth century.
    c.ellipse(130, 156, 104, 140, (0x8D, 0x6E, 0x63))
    c.ellipse(130, 156, 92, 128, (0xF5, 0xEB, 0xDA))
    c.ellipse(130, 290, 80, 70, SEPIA_DARK)
    c.ellipse(130, 262, 76, 54, SEPIA_DARK)
    c.rect(118, 170, 142, 220, SEPIA_DARK)
    c.ellipse(130, 130, 44, 54, SEPIA_DARK)
    c.ellipse(130, 176, 34, 32, SEPIA_DARK)
    c.ellipse(130, 92, 40, 22, SEPIA_DARK)
    c.polygon([(122, 214), (138, 214), (130, 236)], WHITE)
    # His experiment: a spark jumping between two brass spheres.
    for x in (270, 370):
        c.line(x, 150, x, 250, 6, SEPIA_DARK)
        c.ellipse(x, 254, 22, 6, SEPIA_DARK)
    c.line(270, 150, 304, 150, 5, SEPIA_DARK)
    c.line(370, 150, 336, 150, 5, SEPIA_DARK)
    c.circle(304, 150, 12, ORANGE)
    c.circle(336, 150, 12, ORANGE)
    c.polygon([(314, 136), (326, 146), (316, 152), (328, 166), (312, 154), (322, 148)], YELLOW)
    signals(c, 320, 150, 34, 16, 3, 4, SEPIA_DARK, sides=((60, 120),))
    return c


def network_globe():
    c = Canvas(400, 226)
    c.vertical_gradient(NAVY, (0x0D, 0x47, 0xA1))
    cx, cy, r = 200, 113, 96
    c.circle(cx, cy, r + 4, LIGHT_BLUE)
    c.circle(cx, cy, r, BLUE)
    # Meridians from the widest in, each outline filled inside before the next one.
    for rx in (72, 40, 10):
        c.ellipse(cx, cy, rx + 2, r, LIGHT_BLUE)
        c.ellipse(cx, cy, rx - 1, r - 2, BLUE)
    for offset in (-60, -30, 0, 30, 60):
        half = math.sqrt(r * r - offset * offset)
        c.rect(cx - half, cy + offset - 1.5, cx + half, cy + offset + 1.5, LIGHT_BLUE)
    # Stations around the world, linked into one net.
    stations = [(130, 60), (250, 50), (290, 130), (170, 170), (110, 130), (220, 110), (350, 40), (50, 190), (360, 190)]
    for a, b in ((0, 1), (1, 2), (2, 3), (3, 4), (4, 0), (5, 0), (5, 2), (5, 3), (1, 6), (4, 7), (2, 8)):
        c.line(*stations[a], *stations[b], 3, ORANGE)
    for x, y in stations:
        c.circle(x, y, 8, WHITE)
        c.circle(x, y, 5, ORANGE)
    return c


PICTURES = {
    "operator2.jpg": operator_at_radio,
    "operator3.jpg": codeplug_settings,
    "operator4.jpg": repeater_on_hill,
    "operator5.jpg": news_pages,
    "operator6.jpg": team_logo,
    "operator7.jpg": scientist_portrait,
    "operator8.jpg": network_globe,
}

if __name__ == "__main__":
    out_dir = sys.argv[1]
    for name, draw in PICTURES.items():
        canvas = draw()
        write_jpeg(os.path.join(out_dir, name), canvas.width, canvas.height, canvas.rows(), quality=88)
        print(name)
