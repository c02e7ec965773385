"""A tiny drawing surface for the app's artwork: filled shapes on an RGB grid, drawn at a finer
grid and averaged down for smooth edges (or at 1:1 for palette pictures such as GIF frames).
Coordinates are in output pixels.
"""
import math


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255), oversample=3):
        self.width, self.height, self.scale = width, height, oversample
        self.w, self.h = width * oversample, height * oversample
        self.pixels = [tuple(background)] * (self.w * self.h)

    # Spans are filled on the fine grid; every shape reduces to rows of spans.
    def _span(self, y, x0, x1, colour):
        if y < 0 or y >= self.h:
            return
        start, end = max(0, int(math.ceil(x0 - 0.5))), min(self.w, int(math.floor(x1 - 0.5)) + 1)
        if end > start:
            row = y * self.w
            self.pixels[row + start:row + end] = [tuple(colour)] * (end - start)

    def vertical_gradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            self._span(y, 0, self.w, colour)

    def polygon(self, points, colour):
        s = self.scale
        points = [(x * s, y * s) for x, y in points]
        ys = [y for _, y in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            centre = y + 0.5
            crossings = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya > centre) != (yb > centre):
                    crossings.append(xa + (centre - ya) * (xb - xa) / (yb - ya))
            crossings.sort()
            for x0, x1 in zip(crossings[::2], crossings[1::2]):
                self._span(y, x0, x1, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        s = self.scale
        cx, cy, rx, ry = cx * s, cy * s, rx * s, ry * s
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            self._span(y, cx - half, cx + half, colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        self.rect(x0 + radius, y0, x1 - radius, y1, colour)
        self.rect(x0, y0 + radius, x1, y1 - radius, colour)
        for cx, cy in ((x0 + radius, y0 + radius), (x1 - radius, y0 + radius), (x0 + radius, y1 - radius),
                       (x1 - radius, y1 - radius)):
            self.circle(cx, cy, radius, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        length = math.hypot(x1 - x0, y1 - y0) or 1
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)
        self.circle(x0, y0, width / 2, colour)
        self.circle(x1, y1, width / 2, colour)

    def arc(self, cx, cy, radius, width, start_deg, end_deg, colour):
        """A ring segment, angles counter-clockwise from the right as on a compass rose."""
        s = self.scale
        inner, outer = (radius - width / 2) * s, (radius + width / 2) * s
        cxs, cys = cx * s, cy * s
        for y in range(max(0, int(cys - outer)), min(self.h, int(cys + outer) + 1)):
            for x in range(max(0, int(cxs - outer)), min(self.w, int(cxs + outer) + 1)):
                dx, dy = x + 0.5 - cxs, cys - (y + 0.5)
                distance = math.hypot(dx, dy)
                if inner <= distance <= outer:
                    angle = math.degrees(math.atan2(dy, dx)) % 360
                    if (start_deg <= angle <= end_deg) or (start_deg <= angle + 360 <= end_deg):
                        self.pixels[y * self.w + x] = tuple(colour)

    def rows(self):
        """The picture at output size, each pixel the average of its fine cells."""
        s, out = self.scale, []
        area = s * s
        for y in range(self.height):
            row = []
            for x in range(self.width):
                r = g = b = 0
                for fy in range(y * s, y * s + s):
                    base = fy * self.w + x * s
                    for cell in self.pixels[base:base + s]:
                        r, g, b = r + cell[0], g + cell[1], b + cell[2]
                row.append((r // area, g // area, b // area))
            out.append(row)
        return out
