#!/usr/bin/env python3
"""Draws the user interface's icons into content/ui/ as small RGBA PNG files.

Every icon is made here from flat colours and simple shapes (discs, rings, polygons, strokes), so
the repository holds its source. Run it again after changing a recipe: python3 tools/make-ui-icons.py
"""
import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui")

GOLD = (255, 200, 61)
GOLD_DARK = (214, 150, 24)
GOLD_LIGHT = (255, 226, 130)
GREEN = (61, 190, 107)
RED = (229, 72, 77)
WHITE = (255, 255, 255)
INK = (30, 42, 58)
GREY = (90, 104, 122)


# ---- shapes: each answers whether the point (x, y) in 0..1, y down, is inside ----

def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def stroke(points, width):
    """A polyline of the given width with round joints."""
    def inside(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2:
                return True
        return False
    return inside


def star(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# ---- drawing: layers painted in order, each (shape, colour, alpha) ----

def render(layers):
    pixels = bytearray()
    for py in range(SIZE):
        pixels.append(0)  # PNG filter: none
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    cr = cg = cb = ca = 0.0
                    for shape, colour, alpha in layers:
                        if shape(x, y):
                            cr = cr * (1 - alpha) + colour[0] * alpha
                            cg = cg * (1 - alpha) + colour[1] * alpha
                            cb = cb * (1 - alpha) + colour[2] * alpha
                            ca = ca * (1 - alpha) + alpha
                    # premultiplied while averaging, so edges do not darken
                    r += cr
                    g += cg
                    b += cb
                    a += ca
            n = SAMPLES * SAMPLES
            if a > 0:
                pixels += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                pixels += bytes(4)
    return bytes(pixels)


def write_png(path, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def arrow_up(cx, top, bottom, head, width):
    return [
        (stroke([(cx, bottom), (cx, top + head * 0.5)], width), WHITE, 1.0),
        (polygon([(cx, top), (cx - head, top + head), (cx + head, top + head)]), WHITE, 1.0),
    ]


ICONS = {
    "coin": [
        (disc(0.5, 0.5, 0.46), GOLD_DARK, 1.0),
        (disc(0.5, 0.5, 0.38), GOLD, 1.0),
        (ring(0.5, 0.5, 0.30, 0.05), GOLD_LIGHT, 1.0),
        (stroke([(0.5, 0.34), (0.5, 0.66)], 0.09), GOLD_DARK, 1.0),
    ],
    "star_fill": [(star(0.5, 0.53, 0.47, 0.20), GOLD, 1.0)],
    "star_gap": [(star(0.5, 0.53, 0.47, 0.20), INK, 0.55)],
    "tick": [
        (disc(0.5, 0.5, 0.46), GREEN, 1.0),
        (stroke([(0.28, 0.52), (0.44, 0.68), (0.73, 0.36)], 0.11), WHITE, 1.0),
    ],
    "badge": [
        (disc(0.5, 0.5, 0.46), RED, 1.0),
        (stroke([(0.5, 0.26), (0.5, 0.58)], 0.12), WHITE, 1.0),
        (disc(0.5, 0.74, 0.065), WHITE, 1.0),
    ],
    "cursor": [
        (disc(0.5, 0.5, 0.30), INK, 0.6),
        (disc(0.5, 0.5, 0.24), WHITE, 1.0),
    ],
    "tap": [
        (ring(0.5, 0.5, 0.46, 0.06), WHITE, 0.8),
        (disc(0.5, 0.5, 0.26), INK, 0.6),
        (disc(0.5, 0.5, 0.20), WHITE, 1.0),
    ],
    "drag": [
        (disc(0.5, 0.5, 0.20), WHITE, 1.0),
        (polygon([(0.02, 0.5), (0.2, 0.34), (0.2, 0.66)]), WHITE, 1.0),
        (polygon([(0.98, 0.5), (0.8, 0.34), (0.8, 0.66)]), WHITE, 1.0),
    ],
    "swipe": arrow_up(0.5, 0.06, 0.94, 0.24, 0.12),
    # the board of the power ride, seen from the side: a rounded deck on two wheels
    "board": [
        (stroke([(0.14, 0.46), (0.86, 0.46)], 0.2), GOLD, 1.0),
        (stroke([(0.2, 0.42), (0.8, 0.42)], 0.04), GOLD_LIGHT, 1.0),
        (disc(0.3, 0.66, 0.09), INK, 1.0),
        (disc(0.7, 0.66, 0.09), INK, 1.0),
    ],
    "play": [(polygon([(0.3, 0.18), (0.3, 0.82), (0.82, 0.5)]), WHITE, 1.0)],
    "retry": [
        # three quarters of a ring: the upper right quarter is left open for the arrow head
        (lambda x, y: ring(0.5, 0.54, 0.36, 0.11)(x, y) and not (x > 0.5 and y < 0.54), WHITE, 1.0),
        (polygon([(0.46, 0.02), (0.66, 0.18), (0.46, 0.34)]), WHITE, 1.0),
    ],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in ICONS.items():
        path = os.path.join(OUT, name + ".png")
        write_png(path, render(layers))
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
